# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The window on screens too small for its designed place, or scaled so that it is: all of
its frame lies on the screen, at the designed place wherever it fits there, otherwise moved
against the edge it ran over, and "Lancer" can be pressed. With and without a window
manager, whose frame the program learns of only once the window is shown."""

import unittest

import harness
import harness.x11
from harness.layout import LANCER_BOX

# (screen, QT_SCALE_FACTOR, with a window manager)
CASES = [
    ((1280, 1024), 1, False),
    ((1280, 1024), 1.5, False),
    ((1280, 1024), 2, False),
    ((800, 600), 1, False),
    ((1280, 1024), 1, True),
    ((1280, 1024), 1.5, True),
    ((800, 600), 1, True),
]

DESIGNED = (288, 236)


class ReachableTest(unittest.TestCase):
    """An X server of its own for each case, as the screens differ."""

    def frame(self, game, window_manager):
        """The frame's box on the screen, in device pixels."""
        if not window_manager:
            return (*game.origin, *game.device_size)
        frame, corner = game.frame()
        _, _, width, height = game.window_info(frame)
        return (*corner, width, height)

    def test_frame_whole_on_the_screen(self):
        for screen, scale, window_manager in CASES:
            with self.subTest(screen=screen, scale=scale, window_manager=window_manager):
                with harness.x11.XSession(*screen, window_manager=window_manager) as session:
                    game = harness.x11.XGame(session, harness.GameTestCase.PROGRAM, scale=scale)
                    self.addCleanup(game.close)
                    x, y, width, height = self.frame(game, window_manager)
                    self.assertGreaterEqual(x, 0)
                    self.assertGreaterEqual(y, 0)
                    self.assertLessEqual(x + width, screen[0], "past the right edge")
                    self.assertLessEqual(y + height, screen[1], "past the bottom edge")
                    # Where the frame fits at the designed place it stays there; where it
                    # was moved, it was moved against the edge it ran over, up to a pixel
                    # of rounding at a fractional scale.
                    for place, size, designed, edge in ((x, width, DESIGNED[0], screen[0]),
                                                       (y, height, DESIGNED[1], screen[1])):
                        designed = round(designed * scale)
                        if designed + size <= edge:
                            self.assertEqual(place, designed)
                        else:
                            self.assertGreaterEqual(place + size, edge - 1 - scale)
                    game.focus()
                    game.click_centre(LANCER_BOX)
                    game.wait_flying()
                    game.close()


if __name__ == "__main__":
    harness.main()
