# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The test harness: the game run under a window system of its own (X11, Wayland, or
Windows' programs under Wine on X11) or in a browser of its own (headless Chromium), played
with real input and watched through screenshots. Every script that shows the window uses
it."""

from . import rules, shapes
from .game import FINDINGS, Game
from .layout import (AQUA, BLACK, BLUE, COURT, COURT_BOX, LABEL_BOX, LANCER_BOX, QUITTER_BOX,
                     RED, SCORE_BOX, SCORE_DOWN, SCORE_UP, STRIP_SPOT, WINDOW_SIZE, YELLOW)
from .paths import output_dir, program_path
from .picture import PpmShot, Shot
from .processes import die_with_parent, log_tail, stop
from .session import Session
from .testcase import GameTestCase, main
from .tracker import Tracker
from .wait import POLL_INTERVAL, wait_for
from .wayland import WaylandSession
from .wayland_game import WaylandGame
from .wayland_testcase import WaylandGameTestCase
from .web import WebSession
from .web_game import WebGame
from .web_testcase import WebGameTestCase
from .wine import WineSession
from .wine_game import WineGame
from .wine_testcase import WineGameTestCase
from .x11 import XSession, unused_display
from .x11_game import XGame
from .x11_testcase import XGameTestCase

__all__ = [
    "rules", "shapes", "FINDINGS", "Game",
    "AQUA", "BLACK", "BLUE", "COURT", "COURT_BOX", "LABEL_BOX", "LANCER_BOX", "QUITTER_BOX",
    "RED", "SCORE_BOX", "SCORE_DOWN", "SCORE_UP", "STRIP_SPOT", "WINDOW_SIZE", "YELLOW",
    "output_dir", "program_path", "PpmShot", "Shot", "die_with_parent", "log_tail", "stop",
    "Session", "GameTestCase", "main", "Tracker", "POLL_INTERVAL", "wait_for",
    "WaylandSession", "WaylandGame", "WaylandGameTestCase", "WebSession", "WebGame",
    "WebGameTestCase", "WineSession", "WineGame", "WineGameTestCase", "XSession",
    "unused_display", "XGame", "XGameTestCase",
]
