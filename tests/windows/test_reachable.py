# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The Windows build under Wine on a 1280 x 1024 screen at 100, 125, 150 and 200 % (LogPixels
96, 120, 144, 192), where Qt scales the designed place with the window: all of the window,
its caption included, lies on the screen, at the designed place wherever it fits, else
moved against the edge it ran over; and "Lancer" can be pressed."""

import math
import unittest

import harness
import harness.wine
from harness.layout import LANCER_BOX
from harness.wine.game import CAPTION

SCREEN = (1280, 1024)
DESIGNED = (288, 236)


class WineReachableTest(unittest.TestCase):
    """A Wine prefix of its own for each number of dots per inch."""

    def test_window_whole_on_the_screen(self):
        for dpi in (96, 120, 144, 192):
            with self.subTest(dpi=dpi):
                scale = dpi / 96
                with harness.wine.WineSession(*SCREEN, log_pixels=dpi) as session:
                    game = harness.wine.WineGame(session, harness.GameTestCase.PROGRAM)
                    self.addCleanup(game.close)
                    (x, y), (width, height) = game.origin, game.device_size
                    # Wine's caption, above the client area, scales with the screen.
                    caption = math.floor(CAPTION * scale)
                    self.assertGreaterEqual(x, 0)
                    self.assertGreaterEqual(y - caption, 0, "the caption is above the screen")
                    self.assertLessEqual(x + width, SCREEN[0], "past the right edge")
                    self.assertLessEqual(y + height, SCREEN[1], "past the bottom edge")
                    left, top = (round(v * scale) for v in DESIGNED)
                    if left + width <= SCREEN[0]:
                        self.assertEqual(x, left)
                    else:
                        self.assertGreaterEqual(x + width, SCREEN[0] - 1 - scale)
                    if top + caption + 1 + height <= SCREEN[1]:
                        self.assertIn(y - top, (caption, caption + 1))
                    else:
                        self.assertGreaterEqual(y + height, SCREEN[1] - 1 - scale)
                    game.focus()
                    game.click_centre(LANCER_BOX)
                    game.wait_flying()
                    game.close()


if __name__ == "__main__":
    harness.main()
