# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The Windows build's window at start under Wine, shot through xwd and checked pixel by
pixel with the X11 checks: the court, the bevel, the ball, the paddle, the strip, the
buttons, the label and the score box, at the designed size and at QT_SCALE_FACTOR=2, and
the scaled picture the plain one doubled outside the texts.

A fresh prefix has none of the form's faces (MS Sans Serif, Arial): the session stands
Liberation Sans in for them, as Windows has them, so that every caption reads whole in its
control. Wine draws the captions smoothed, so that the 8-point captions of the buttons are
grey where the Linux build's are near black: the ink check looks for ink in each button
that is clearly darker than its face. The buttons and the score box wear the Windows style
(its dotted focus rectangle on "Lancer", which has the focus at start), within the same
boxes."""

from collections import Counter

import harness
import harness.wine
from harness.wine.game import CAPTION
from tests.x11 import test_window_look as x11


class WineWindowLookTest(harness.wine.WineGameTestCase, x11.WindowLookTest):
    shots = {}

    def check_placement(self, game, shot):
        # The frame's corner where the form puts it; the client area below Wine's caption.
        s = game.scale
        self.assertEqual(game.origin, (288 * s, 236 * s + CAPTION))
        self.assertEqual(game.device_size, (609 * s, 457 * s))

    def check_caption(self, game, shot, box, name):
        x, y, w, h = box
        inner = [shot.pixel(px, py)
                 for py in range(game.to_device(y + 4), game.to_device(y + h - 4))
                 for px in range(game.to_device(x + 4), game.to_device(x + w - 4))]
        face = sum(Counter(inner).most_common(1)[0][0])
        ink = sum(1 for colour in inner if sum(colour) < face - 150)
        self.assertGreater(ink, 20 * game.scale * game.scale, "%s shows no caption" % name)


if __name__ == "__main__":
    harness.main()
