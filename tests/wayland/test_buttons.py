# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The two buttons on a Wayland desktop, at the designed size and at QT_SCALE_FACTOR=2: the
X11 checks of the focused button's heavier frame, key for key, and of the door and its
caption."""

import harness
import harness.wayland
from tests.x11 import test_buttons as x11


class WaylandButtonsTest(harness.wayland.WaylandGameTestCase, x11.ButtonsTest):
    # The compositor gives the new window the keyboard at once: "Lancer" has the focus.
    FIRST_FOCUS = "Lancer"


if __name__ == "__main__":
    harness.main()
