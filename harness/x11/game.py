# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The game running on an X server of the harness, its window found, its input driven
through xdotool and its picture read back through xwd."""

import re
import time

from ..game import Game
from ..layout import WINDOW_SIZE
from ..formats.picture import PpmShot, Shot
from ..processes import die_with_parent
from ..wait import wait_for


class XGame(Game):
    """The program on an XSession: a client of its X server."""

    def _spawn(self, argv, env, log):
        return self.session.spawn(argv, env=self.session.program_env(env), stdout=log,
                                  stderr=log, preexec_fn=die_with_parent)

    def _window_of_process(self):
        return self.session.find_window(self.process.pid)

    def _place(self, timeout):
        x, y, width, height = self.window_info(self.window)
        return (x, y), (width, height)

    def window_info(self, window):
        """An X window's top-left corner on the screen and its size (xwininfo)."""
        info = self.session.run(["xwininfo", "-id", str(window)]).decode()
        fields = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
        return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
                int(fields["Width"]), int(fields["Height"]))

    def frame(self):
        """The window manager's frame around the window: its id and its top-left corner."""
        info = self.session.run(["xwininfo", "-children", "-id", str(self.window)]).decode()
        parent = int(info.split("Parent window id:")[1].split()[0], 16)
        x, y, _, _ = self.window_info(parent)
        return parent, (x, y)

    def close_box(self):
        """Screen position of the centre of the frame's close box, the title bar's last button.

        The title bar's buttons are small square windows of the frame above the client
        area; the close box is the rightmost of them.
        """
        frame, (_, frame_top) = self.frame()
        tree = self.session.run(["xwininfo", "-tree", "-id", str(frame)]).decode()
        buttons = []
        for line in tree.splitlines():
            geometry = re.search(r"\s(\d+)x(\d+)[+-]-?\d+[+-]-?\d+\s+\+(-?\d+)\+(-?\d+)\s*$", line)
            if not geometry:
                continue
            w, h, x, y = (int(g) for g in geometry.groups())
            if w == h and 6 <= w <= 40 and frame_top <= y and y + h <= self.origin[1]:
                buttons.append((x + w // 2, y + h // 2))
        if not buttons:
            raise AssertionError("no buttons in the frame's title bar:\n" + tree)
        return max(buttons)

    def geometry(self):
        values = self.session.xdotool_shell("getwindowgeometry", self.window)
        return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]

    def pointer(self):
        """Where the pointer is on the screen."""
        values = self.session.xdotool_shell("getmouselocation")
        return values["X"], values["Y"]

    def wait_viewable(self, timeout, what):
        """Waits until the window shows again after the window manager or the program
        unmapped it."""
        wait_for(lambda: self.session.viewable(self.window), timeout, what)

    def restore_window(self, timeout=10):
        """Back to the designed size and the place it was shown at; waits until the
        server says so."""
        size = (self.to_device(WINDOW_SIZE[0]), self.to_device(WINDOW_SIZE[1]))
        self.xdotool("windowsize", self.window, *size)
        self.xdotool("windowmove", self.window, *self.origin)
        wait_for(lambda: self.geometry() == (*self.origin, *size), timeout,
                 "the window to come back to %dx%d at %d,%d" % (*size, *self.origin))

    # Observation.
    def shot(self):
        before = time.monotonic()
        raw = self.session.run(["xwd", "-id", str(self.window), "-silent"])
        after = time.monotonic()
        return Shot(raw, taken_at=(before + after) / 2)

    def screen_shot(self):
        # ImageMagick's import, silent (it rings the bell otherwise): xwd -root writes
        # Xvfb's windows into the root's picture with their pixels out of step.
        return PpmShot(self.session.run(["import", "-silent", "-window", "root", "-depth", "8",
                                         "ppm:-"]))

    # Input, with real pointer and keyboard events.
    def xdotool(self, *args, check=True):
        return self.session.xdotool(*args, check=check)

    def move_screen(self, x, y):
        self.xdotool("mousemove", x, y)

    def press(self, button=1):
        self.xdotool("mousedown", button)

    def release(self, button=1):
        self.xdotool("mouseup", button)

    def click(self, x, y, button=1):
        self.move(x, y)
        self.xdotool("click", button)

    def focus(self):
        self.xdotool("windowfocus", "--sync", self.window)

    def key(self, *keys):
        self.xdotool("key", *keys)
