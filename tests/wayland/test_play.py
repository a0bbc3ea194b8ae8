# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The game played on a Wayland desktop with the real pointer: the X11 play tests, case for
case (serve, the ball's flight and pace, the paddle following the pointer and staying under
moves over the shapes, left-drag capture, the other buttons, a return, a lost ball, Quitter)."""

import harness
import harness.wayland
from tests.x11 import test_play as x11


class WaylandPlayTest(harness.wayland.WaylandGameTestCase, x11.PlayTest):
    pass


if __name__ == "__main__":
    harness.main()
