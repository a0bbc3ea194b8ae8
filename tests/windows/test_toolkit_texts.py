# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""Qt's own texts in French in the Windows build under Wine, from the French translation
shipped beside the program: the X11 case, the score box's context menu read off the screen
under an English locale, closed on Escape, the game going on."""

import harness
import harness.wine
from tests.x11 import test_toolkit_texts as x11


class WineToolkitTextsTest(harness.wine.WineGameTestCase, x11.ToolkitTextsTest):
    pass


if __name__ == "__main__":
    harness.main()
