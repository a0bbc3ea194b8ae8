# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""One X server for a test class, a fresh program for each test."""

from ..testcase import GameTestCase
from .session import XSession
from .game import XGame


class XGameTestCase(GameTestCase):
    """Xvfb for the class (with openbox when WINDOW_MANAGER), a fresh program per test."""

    WINDOW_MANAGER = False

    @classmethod
    def new_session(cls):
        return XSession(*cls.SCREEN, window_manager=cls.WINDOW_MANAGER)

    def new_game(self, **kwargs):
        return XGame(self.session, self.PROGRAM, **kwargs)

    def rest_pointer(self, x, y):
        self.session.xdotool("mousemove", x, y)
