# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""One Wayland desktop for a test class, a fresh program for each test: the X11 test
classes run here by deriving from this class and them."""

from ..testcase import GameTestCase
from .session import WaylandSession
from .game import WaylandGame


class WaylandGameTestCase(GameTestCase):
    """sway for the class (with a sound server when SOUND), a fresh program per test."""

    SOUND = False

    @classmethod
    def new_session(cls):
        return WaylandSession(*cls.SCREEN, sound=cls.SOUND)

    def new_game(self, **kwargs):
        return WaylandGame(self.session, self.PROGRAM, **kwargs)

    def rest_pointer(self, x, y):
        self.session.input.pointer(x, y)
