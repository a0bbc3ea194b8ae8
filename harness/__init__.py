"""The test harness: the game run under a window system of its own (X11 or Wayland),
played with real input and watched through screenshots. Every script that shows the
window uses it."""

from . import rules, shapes
from .game import FINDINGS, Game
from .layout import *  # noqa: F401,F403
from .paths import output_dir, program_path
from .picture import PpmShot, Shot
from .processes import die_with_parent, log_tail, stop
from .testcase import GameTestCase, main
from .tracker import Tracker
from .wait import POLL_INTERVAL, wait_for
from .wayland import WaylandSession
from .wayland_game import WaylandGame
from .wayland_testcase import WaylandGameTestCase
from .x11 import XSession, unused_display
