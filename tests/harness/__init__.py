"""The test harness: the game run under a window system of its own, played with real
input and watched through screenshots. Every script that shows the window uses it."""

from . import rules, shapes
from .game import FINDINGS, Game
from .layout import *  # noqa: F401,F403
from .paths import output_dir, program_path
from .picture import Shot
from .processes import die_with_parent, stop
from .testcase import GameTestCase, main
from .tracker import Tracker
from .wait import POLL_INTERVAL, wait_for
from .x11 import XSession, unused_display
