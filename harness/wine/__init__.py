# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""Windows programs under Wine on an X server of their own: the Wine prefix, the game in it
and its test case."""

from .game import WineGame
from .session import WineSession
from .testcase import WineGameTestCase

__all__ = ["WineGame", "WineSession", "WineGameTestCase"]
