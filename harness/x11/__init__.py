# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""X11: a private X server (Xvfb, with openbox where a test wants a window manager), the
game on it driven by xdotool and watched through xwd, its test case, the X bell watched on
the server, and xrun, which runs a command under an X server of its own."""

from .game import XGame
from .session import XSession, unused_display
from .testcase import XGameTestCase

__all__ = ["XGame", "XSession", "unused_display", "XGameTestCase"]
