# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The game's window on its page at start, checked pixel by pixel with the X11 checks (the
court, the bevel, the ball, the paddle, the strip, the buttons, the label and the score box)
at the page's own scale and at a device pixel ratio of 2, the doubled picture the plain one
outside the texts; the window in the middle of the page, the canvas just over Qt's frame
round it, and the form's fonts built in: "Ton score:" in bold Liberation Sans, whole inside
its label."""

import os

from PIL import Image, ImageDraw, ImageFont

import harness
import harness.web
from harness import AQUA
from harness.web.game import CANVAS, DESKTOP, FRAME_MARGINS
from tests.x11 import test_window_look as x11

FONTS = os.environ.get("ZABROLO_LIBERATION_DIR", "/usr/share/fonts/truetype/liberation")


def covered(text, face, size):
    """How many pixels the text covers at least half in Liberation Sans of this face."""
    font = ImageFont.truetype(os.path.join(FONTS, "LiberationSans-%s.ttf" % face), size)
    image = Image.new("L", (8 * size * len(text) // 10 + 20, 2 * size), 0)
    ImageDraw.Draw(image).text((4, 4), text, font=font, fill=255)
    return sum(1 for value in image.getdata() if value >= 128)


class WebWindowLookTest(harness.web.WebGameTestCase, x11.WindowLookTest):
    SCREEN = (1280, 1024)
    shots = {}

    def new_game(self, **kwargs):
        game = super().new_game(**kwargs)
        # The page's layout, read while the page is there: the look's checks come once the
        # picture is taken and the page closed.
        game.placed = game.canvas(), game.gaps()
        return game

    def check_placement(self, game, shot):
        s = game.scale
        self.assertEqual(game.device_size, (609 * s, 457 * s))
        # The canvas just over the frame, the client area inside Qt's frame.
        (x, y, width, height), gaps = game.placed
        self.assertEqual((width, height), (CANVAS[0] * s, CANVAS[1] * s))
        left, top, _, _ = FRAME_MARGINS
        self.assertEqual(game.origin, (x + left * s, y + top * s))
        # In the middle of the page, to the step of the places on whole device pixels.
        left, right, above, below = gaps
        self.assertLessEqual(abs(left - right), 2 * s, gaps)
        self.assertLessEqual(abs(above - below), 2 * s, gaps)

    def check_label(self, game, shot):
        super().check_label(game, shot)
        found, _ = game.logical_box(shot, AQUA, harness.LABEL_BOX)
        x, y, w, h = harness.LABEL_BOX
        self.assertLess(found[2], x + w, "the caption runs out of its label: %r" % (found,))
        # Bold: as much ink as Liberation Sans Bold gives the caption, nearer it than the
        # regular face's. On the label's blue only the green channel tells the caption's
        # aqua: a pixel counts when it is at least half covered.
        ink = sum(1 for py in range(game.to_device(y), game.to_device(y + h))
                  for px in range(game.to_device(x), game.to_device(x + w))
                  if shot.pixel(px, py)[1] >= 128) / (game.scale * game.scale)
        faces = {face: covered("Ton score:", face, 16) for face in ("Regular", "Bold")}
        self.assertGreater(ink, (faces["Regular"] + faces["Bold"]) / 2,
                           "the caption is not bold: %d pixels of ink, the faces %r" % (ink, faces))

    def test_frame_round_the_window(self):
        game = self.start()
        page = game.screen_shot()
        game.save(page, "page-at-start")
        # Qt's frame: its light edge at the frame's corner, the title bar above the client
        # area, the page's dark desktop outside.
        x, y, _, _ = game.frame()
        self.assertEqual(page.pixel(x - 1, y + 100), DESKTOP)
        self.assertEqual(page.pixel(x + 100, y - 1), DESKTOP)
        self.assertNotEqual(page.pixel(x, y + 100), DESKTOP)
        title = page.pixel(game.origin[0] + 300, game.origin[1] - 13)
        self.assertNotIn(title, (DESKTOP, harness.COURT), "no title bar above the court")


if __name__ == "__main__":
    harness.main()
