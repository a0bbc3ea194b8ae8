"""The Windows build's window at start under Wine, shot through xwd and checked pixel by
pixel with the X11 checks: the court, the bevel, the ball, the paddle, the strip, the
buttons, the label and the score box, at the designed size and at QT_SCALE_FACTOR=2, and
the scaled picture the plain one doubled outside the texts.

Wine's fonts change the texts, and nothing the checks read: Wine matches the form's faces
(MS Sans Serif, Arial) with fonts of its own choosing, not with the stand-in the Linux
build takes, so the captions show in other sans faces and the score's digit in a serif
one; the checks look only for ink in each button, the extent of the label's aqua caption
and the digit's size and hole. The buttons and the score box wear the Windows style (its
dotted focus rectangle on "Lancer", which has the focus at start), within the same boxes."""

import harness
from harness.wine_game import CAPTION
from tests.e2e import test_window_look as x11


class WineWindowLookTest(harness.WineGameTestCase, x11.WindowLookTest):
    shots = {}

    def check_placement(self, game, shot):
        # The frame's corner where the form puts it; the client area below Wine's caption.
        s = game.scale
        self.assertEqual(game.origin, (288 * s, 236 * s + CAPTION))
        self.assertEqual(game.device_size, (609 * s, 457 * s))


if __name__ == "__main__":
    harness.main()
