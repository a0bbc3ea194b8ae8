# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The keyboard on a Wayland desktop, through wayvnc's virtual keyboard: the X11 keyboard
tests, case for case (the focus on "Lancer" at start, Tab and the arrow ring, Space and
Enter, the score box's keys)."""

import harness
import harness.wayland
from tests.x11 import test_keyboard as x11


class WaylandKeyboardTest(harness.wayland.WaylandGameTestCase, x11.KeyboardTest):
    pass


if __name__ == "__main__":
    harness.main()
