# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The Windows build's end under Wine with a window manager (openbox), the status being the
Wine process's: "Quitter", the frame's close box and Alt+F4 end it with status 0, idle and in
a rally; a rally goes on while the window is minimised; and the window is placed as Windows
places it, the window manager's frame drawn round it."""

import harness
import harness.wine
from harness.wine.game import CAPTION
from tests.x11 import test_play as x11_play
from tests.x11 import test_window_manager as x11


class WineQuitTest(harness.wine.WineGameTestCase, x11.WindowManagerTest):
    test_quitter_ends_the_program = x11_play.PlayTest.test_quitter_ends_the_program
    serve = x11_play.PlayTest.serve

    def test_placed_where_designed(self):
        # Wine asks for the client area where Windows has it, below its caption in the
        # frame that the form puts at 288, 236; openbox draws a frame of its own round it.
        game = self.start()
        self.assertEqual(game.origin, (288, 236 + CAPTION))
        self.assertEqual(game.device_size, (609, 457))


if __name__ == "__main__":
    harness.main()
