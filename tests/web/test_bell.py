# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The score box's beep in the browser: a short tone through the page's Web Audio, counted
from the page (each tone started), once for each beeping key or arrow click and never for a
digit, as the X11 cases count the X bell."""

import harness
import harness.web
from tests.x11 import test_bell as x11


class WebBellTest(harness.web.WebGameTestCase, x11.BellTest):

    def score_box_focused(self):
        self.game = super().score_box_focused()
        return self.game

    def watch_bells(self):
        first = self.game.watch("tones")
        return lambda: range(self.game.watch("tones") - first)


if __name__ == "__main__":
    harness.main()
