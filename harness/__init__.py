# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The test harness: the game run under a window system of its own or in a browser of its
own, played with real input and watched through screenshots. Every script that shows the
window uses it.

What every platform shares is here: the session and the game that each platform's own
derive from, the test case base, processes and waiting, the window's layout and colours,
the ball and paddle read from pictures, the looks' checks and the captions' reading, and
the rules' model. Each platform has its package, imported by the tests that run on it:
harness.x11 (Xvfb), harness.wayland (headless sway), harness.wine (Windows programs under
Wine) and harness.web (headless Chromium); the file formats the tests read are in
harness.formats."""

from . import rules, shapes
from .formats.picture import PpmShot, Shot
from .game import FINDINGS, Game
from .layout import (AQUA, BLACK, BLUE, COURT, COURT_BOX, LABEL_BOX, LANCER_BOX, QUITTER_BOX,
                     RED, SCORE_BOX, SCORE_DOWN, SCORE_UP, STRIP_SPOT, WINDOW_SIZE, YELLOW)
from .paths import output_dir, program_path
from .processes import die_with_parent, log_tail, stop
from .session import Session
from .testcase import GameTestCase, main
from .tracker import Tracker
from .wait import POLL_INTERVAL, wait_for

__all__ = [
    "rules", "shapes", "FINDINGS", "Game",
    "AQUA", "BLACK", "BLUE", "COURT", "COURT_BOX", "LABEL_BOX", "LANCER_BOX", "QUITTER_BOX",
    "RED", "SCORE_BOX", "SCORE_DOWN", "SCORE_UP", "STRIP_SPOT", "WINDOW_SIZE", "YELLOW",
    "output_dir", "program_path", "PpmShot", "Shot", "die_with_parent", "log_tail", "stop",
    "Session", "GameTestCase", "main", "Tracker", "POLL_INTERVAL", "wait_for",
]
