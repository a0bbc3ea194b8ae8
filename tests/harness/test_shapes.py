# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The one rule that reads the ball and the paddle from a picture (harness.shapes), on
pictures drawn here as the court shows them: at the court's edges, under the paddle,
torn between two repaints, and at twice the size."""

import struct
import unittest

from harness import BLACK, COURT, RED, YELLOW, Shot, shapes
from harness.rules import START_BALL, START_PADDLE


class Picture:
    """A picture of the court in xwd's format (32-bit pixels, least significant byte
    first), painted box by box in logical pixels."""

    def __init__(self, scale=1):
        self.scale = scale
        self.width, self.height = 609 * scale, 400 * scale
        self.pixels = bytearray(self.pixel(COURT) * (self.width * self.height))

    @staticmethod
    def pixel(colour):
        r, g, b = colour
        return bytes((b, g, r, 0))

    def fill(self, box, colour):
        s = self.scale
        x, y, w, h = (v * s for v in box)
        x0, x1 = max(0, x), min(self.width, x + w)
        if x0 >= x1:
            return
        row = self.pixel(colour) * (x1 - x0)
        for py in range(max(0, y), min(self.height, y + h)):
            start = 4 * (py * self.width + x0)
            self.pixels[start:start + len(row)] = row

    def shape(self, left, top, width, height, colour):
        """A box with a 1-pixel black outline around its colour."""
        self.fill((left, top, width, height), BLACK)
        self.fill((left + 1, top + 1, width - 2, height - 2), colour)

    def shot(self):
        header = struct.pack(">25I", 100, 7, 2, 24, self.width, self.height, 0, 0, 32, 0, 32,
                             32, 4 * self.width, 4, 0xFF0000, 0xFF00, 0xFF, 8, 0, 0,
                             self.width, self.height, 0, 0, 0)
        return Shot(header + bytes(self.pixels))


def court(balls=(), paddle=None, scale=1):
    """The court with balls at these (Left, Top) and the paddle's top at paddle, drawn
    over the balls."""
    picture = Picture(scale)
    for left, top in balls:
        picture.shape(left, top, 20, 20, YELLOW)
    if paddle is not None:
        picture.shape(0, paddle, 5, 40, RED)
    return picture


class ShapesTest(unittest.TestCase):

    def test_ball(self):
        cases = [
            ("mid-court", [(300, 200)], None, (300, 200)),
            ("at the start, against the left edge", [START_BALL], START_PADDLE, START_BALL),
            ("cut by the top edge", [(100, -6)], None, (100, -6)),
            ("cut by the bottom edge", [(100, 385)], None, (100, 385)),
            ("cut by the right edge", [(599, 200)], None, (599, 200)),
            ("lost, cut by the left edge", [(-9, 200)], None, (-9, 200)),
            ("half under the paddle", [(-3, 200)], 190, (-3, 200)),
            ("under the paddle at the top edge", [(2, -4)], -10, (2, -4)),
            ("two balls: torn between two repaints", [(300, 200), (308, 206)], None, None),
            ("none", [], 200, None),
        ]
        for what, balls, paddle, expected in cases:
            for scale in (1, 2):
                with self.subTest(what, scale=scale):
                    shot = court(balls, paddle, scale).shot()
                    self.assertEqual(shapes.ball(shot, scale), expected)

    def test_torn_ball_in_mid_court_is_refused(self):
        # Half of the ball repainted: too narrow, with nothing there to cut it.
        torn = court([(300, 200)])
        torn.fill((300, 200, 11, 20), COURT)
        self.assertIsNone(shapes.ball(torn.shot()))

    def test_paddle(self):
        for what, paddle, expected in [("mid-court", 200, 200), ("at the top", 0, 0),
                                       ("cut by the top edge", -20, -20),
                                       ("cut by the bottom edge", 380, 380),
                                       ("out of the court", -100, None)]:
            for scale in (1, 2):
                with self.subTest(what, scale=scale):
                    shot = court([START_BALL], paddle, scale).shot()
                    self.assertEqual(shapes.paddle_top(shot, scale), expected)


if __name__ == "__main__":
    unittest.main(verbosity=2)
