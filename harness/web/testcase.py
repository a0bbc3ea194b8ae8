# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""One headless Chromium for a test class, a fresh page of the game for each test: the X11
test classes run in the browser by deriving from this class and them."""

from ..testcase import GameTestCase
from .session import WebSession
from .game import WebGame


class WebGameTestCase(GameTestCase):
    """Chromium for the class, its pages 1280 x 1024 as the X11 tests' screen; PROGRAM is
    the built site's folder."""

    SCREEN = (1280, 1024)

    @classmethod
    def new_session(cls):
        return WebSession(*cls.SCREEN)

    def new_game(self, **kwargs):
        return WebGame(self.session, self.PROGRAM, **kwargs)

    def rest_pointer(self, x, y):
        # Each game is a page of its own, which no pointer is over until the game moves it.
        pass
