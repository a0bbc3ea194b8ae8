# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""Wayland: a headless sway of its own with real input (wayvnc), screenshots (grim) and a
sound server for the bell, the game on it and its test case."""

from .game import WaylandGame
from .session import WaylandSession
from .testcase import WaylandGameTestCase

__all__ = ["WaylandGame", "WaylandSession", "WaylandGameTestCase"]
