# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""One X server with a fresh Wine prefix for a test class, a fresh zabrolo.exe for each
test: the X11 test classes run under Wine by deriving from this class and them."""

from .session import WineSession
from .game import WineGame
from ..x11.testcase import XGameTestCase


class WineGameTestCase(XGameTestCase):
    """Xvfb and a Wine prefix for the class (openbox too when WINDOW_MANAGER)."""

    @classmethod
    def new_session(cls):
        return WineSession(*cls.SCREEN, window_manager=cls.WINDOW_MANAGER)

    def new_game(self, **kwargs):
        return WineGame(self.session, self.PROGRAM, **kwargs)
