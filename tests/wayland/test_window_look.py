# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The window at start on a Wayland desktop, shot through grim and checked pixel by pixel:
the X11 checks of the court, the bevel, the ball, the paddle, the strip and the score box,
at the designed size and at QT_SCALE_FACTOR=2; and, where X11 checks the placement, what
the compositor says of the window: a native xdg-shell client with the app id and the title
of the program, its client area at the designed size."""

import harness
import harness.wayland
from tests.x11 import test_window_look as x11


class WaylandWindowLookTest(harness.wayland.WaylandGameTestCase, x11.WindowLookTest):
    shots = {}

    def check_placement(self, game, shot):
        # The compositor places the window: a client cannot ask for a place.
        window = game.shown
        self.assertEqual(window["shell"], "xdg_shell", "not a native Wayland window")
        self.assertEqual(window["app_id"], "zabrolo")
        self.assertEqual(window["name"], "Zabrolo")
        self.assertEqual(game.device_size, (609 * game.scale, 457 * game.scale))
        x, y = game.origin
        self.assertTrue(0 <= x and x + game.device_size[0] <= self.session.width and
                        0 <= y and y + game.device_size[1] <= self.session.height,
                        "the window is not all on the screen: %r" % window["rect"])
        # sway shows the title in a bar of its own above the client area.
        self.assertGreater(window["deco_rect"]["height"], 0, "no title bar")


if __name__ == "__main__":
    harness.main()
