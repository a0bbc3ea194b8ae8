# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The keyboard on the game's page, through the browser's key events: the X11 keyboard
tests, case for case (Space and Enter press the focused button, the Tab walk, the arrow
ring with the court in it, the score box's keys change nothing)."""

import harness
import harness.web
from tests.x11 import test_keyboard as x11


class WebKeyboardTest(harness.web.WebGameTestCase, x11.KeyboardTest):
    pass


if __name__ == "__main__":
    harness.main()
