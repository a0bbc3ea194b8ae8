# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The window under a window manager (openbox): where it is placed, a rally going on while
the window is minimised, and the frame's close box and Alt+F4 ending the program with
status 0."""

import time

import harness
import harness.x11
from harness.rules import MISS_LINE, OUT_OF_REACH, SERVE_SPEEDS, START_BALL, flight

# A second longer than the slowest rally takes from the serve to the lost ball, at 100
# steps a second, with the paddle out of reach.
LONGEST_RALLY_S = max(len(flight(speeds, OUT_OF_REACH)) for speeds in SERVE_SPEEDS) / 100 + 1


def ball_shown(game):
    """A picture that shows the ball, or None. The window manager may unmap the window
    again for a moment while it restores it, and a picture cannot be taken then."""
    try:
        shot = game.shot()
    except RuntimeError:
        return None
    return shot if game.ball(shot) is not None else None


class WindowManagerTest(harness.x11.XGameTestCase):
    WINDOW_MANAGER = True

    def test_placed_where_designed(self):
        game = self.start()
        _, corner = game.frame()
        self.assertEqual(corner, (288, 236))
        self.assertEqual(game.device_size, (609, 457))

    def test_minimised_window_keeps_playing(self):
        game = self.start()
        game.serve_unreturned()
        shot = game.wait_flying()
        self.assertGreater(game.ball(shot)[0], MISS_LINE)
        game.xdotool("windowminimize", "--sync", game.window)
        deadline = time.monotonic() + LONGEST_RALLY_S
        while time.monotonic() < deadline:
            time.sleep(0.1)
        game.xdotool("windowmap", "--sync", game.window)
        game.wait_viewable(10, "the window to be restored")
        # Had the ticks paused with the window, the ball would still be in flight.
        shot = harness.wait_for(lambda: ball_shown(game), 10, "the ball to show")
        self.assertLess(game.ball(shot)[0], MISS_LINE)

    def test_closing_ends_the_program(self):
        for way in ("close box", "Alt+F4"):
            for rally in (False, True):
                with self.subTest(way=way, during_a_rally=rally):
                    game = self.start()
                    if rally:
                        game.click_centre(harness.LANCER_BOX)
                        game.wait_shot(lambda s: game.ball(s) not in (None, START_BALL), 10,
                                       "the ball to move")
                    if way == "close box":
                        game.move_screen(*game.close_box())
                        game.xdotool("click", 1)
                    else:
                        game.xdotool("windowactivate", "--sync", game.window)
                        game.key("alt+F4")
                    self.assertEqual(game.wait_exit(), 0)


if __name__ == "__main__":
    harness.main()
