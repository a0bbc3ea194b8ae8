# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The keyboard on the Windows build's window under Wine, through xdotool's key events:
the X11 keyboard tests, case for case (Space and Enter press the focused button, the Tab
walk, the arrow ring with the court in it, the score box's keys change nothing)."""

import harness
import harness.wine
from tests.x11 import test_keyboard as x11


class WineKeyboardTest(harness.wine.WineGameTestCase, x11.KeyboardTest):
    pass


if __name__ == "__main__":
    harness.main()
