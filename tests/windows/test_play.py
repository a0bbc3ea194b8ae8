# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The Windows build played under Wine with the real pointer: the X11 play tests, case for
case (serve, the ball's flight and pace, the paddle following the pointer, returns, the lost
ball, left-drag capture outside the window, the other buttons, "Quitter" with status 0)."""

import harness
import harness.wine
from tests.x11 import test_play as x11


class WinePlayTest(harness.wine.WineGameTestCase, x11.PlayTest):
    pass


if __name__ == "__main__":
    harness.main()
