# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The score box's beep in the Windows build under Wine: Windows' default sound
(MessageBeep), which Wine rings as the X bell, so the X11 cases count it as they do there:
once for each beeping key or arrow click, never for a digit."""

import harness
import harness.wine
from tests.x11 import test_bell as x11


class WineBellTest(harness.wine.WineGameTestCase, x11.BellTest):

    def wait_keyboard(self, game):
        # Wine's window has the keyboard as soon as it is shown, and the Windows style
        # marks the focus with a dotted rectangle, not the heavier frame.
        pass


if __name__ == "__main__":
    harness.main()
