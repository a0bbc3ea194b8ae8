# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The window among the compositor's: sway's close (swaymsg kill) ends the program with
status 0, idle and in the middle of a rally, and a rally goes on while the window is out of
sight, on another workspace or in sway's scratchpad."""

import time

import harness
import harness.wayland
from tests.x11 import test_window_manager as x11


class WaylandSessionTest(harness.wayland.WaylandGameTestCase):

    def serve_unreachable(self, game):
        """Serves with the paddle out of the ball's reach; returns once the ball flies."""
        game.serve_unreturned()
        shot = game.wait_flying()
        self.assertGreater(game.ball(shot)[0], harness.rules.MISS_LINE)

    def test_compositor_close_ends_the_program(self):
        # Qt 6.4 used to hang in its teardown after about one close in four: a few rounds.
        for round, rally in enumerate([False, True] * 4):
            with self.subTest(round=round, during_a_rally=rally):
                game = self.start()
                if rally:
                    self.serve_unreachable(game)
                game.sway("kill")
                self.assertEqual(game.wait_exit(), 0, game.log())
                self.assertEqual(game.findings(), [])

    def test_rally_goes_on_out_of_sight(self):
        # (where, the sway commands that take the window there, those that bring it back)
        ways = [
            ("another workspace", ["workspace 2"], ["workspace 1"]),
            ("the scratchpad", ["[con_id={id}] move scratchpad"],
             ["[con_id={id}] scratchpad show"]),
        ]
        for what, hide, show in ways:
            with self.subTest(out_of_sight=what):
                game = self.start()
                self.serve_unreachable(game)
                for command in hide:
                    self.session.swaymsg(command.format(id=game.window))
                self.assertFalse(game.node()["visible"], "the window is still in sight")
                # Had the ticks paused with the window, the ball would still be in flight.
                time.sleep(x11.LONGEST_RALLY_S)
                for command in show:
                    self.session.swaymsg(command.format(id=game.window))
                harness.wait_for(lambda: game.node()["visible"], 10, "the window to show again")
                game.wait_placed()
                shot = game.wait_shot(lambda s: game.ball(s) is not None, 10, "the ball to show")
                self.assertLess(game.ball(shot)[0], harness.rules.MISS_LINE,
                              "the rally paused out of sight")
                game.close()


if __name__ == "__main__":
    harness.main()
