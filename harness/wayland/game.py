# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The game running as a native Wayland client on a WaylandSession: its window found in
sway's tree, its input driven through wayvnc and its picture read back through grim."""

import math
import time

from ..game import Game
from ..wait import wait_for

APP_ID = "zabrolo"


class WaylandGame(Game):
    """The program on a WaylandSession, as the desktop's user: positions in the window's
    logical pixels from the client area's top-left corner, pictures of the client area,
    real pointer and key events."""

    def __init__(self, session, program, scale=1, extra_env=None, wrapper=(), timeout=20,
                 args=(), app_id=APP_ID):
        """app_id: the app id the window is found by; None takes the program's window
        whatever its app id."""
        self.app_id = app_id
        super().__init__(session, program, scale=scale, extra_env=extra_env,
                         wrapper=wrapper, timeout=timeout, args=args)

    def _spawn(self, argv, env, log):
        env = self.session.program_env(dict({"QT_QPA_PLATFORM": "wayland"}, **env))
        return self.session.spawn(argv, env=env, stdout=log, stderr=log)

    def _command(self, program):
        return [self.session.readable(program, executable=True)]

    def _window_of_process(self):
        for node in self.session.windows():
            if node.get("pid") == self.process.pid and \
                    self.app_id in (None, node.get("app_id")) and node["window_rect"]["width"] > 0:
                return node["id"]
        return None

    def _place(self, timeout):
        self.wait_placed(timeout)
        self.snap()
        return self.origin, self.device_size

    def _shown(self):
        # The window's entry in sway's tree once it was shown.
        self.shown = self.node()

    @staticmethod
    def _client_area(node):
        """The client area's top-left corner on the screen and its size, device pixels."""
        rect, inner = node["rect"], node["window_rect"]
        return ((rect["x"] + inner["x"], rect["y"] + inner["y"]),
                (inner["width"], inner["height"]))

    def node(self):
        """The window's entry in sway's tree as it is now (None once it is gone)."""
        return next((n for n in self.session.windows() if n["id"] == self.window), None)

    def snap(self):
        """Moves the window to the whole pixel next to where sway put it. sway centres a
        floating window, at half a pixel when the sizes call for it; the pointer's
        positions in the window would then all be half a pixel off."""
        node = self.node()
        corner = node["deco_rect"]["y"] if node["deco_rect"]["height"] else node["rect"]["y"]
        self.sway("move absolute position %d %d" % (node["rect"]["x"], corner))
        self.wait_placed()

    def wait_placed(self, timeout=10, settle=0.1):
        """Waits until the compositor leaves the window where it is: sway first maps a
        floating window without its title bar's height, then moves it down."""
        places = []

        def settled():
            node = self.node()
            if node is None:
                raise AssertionError("the window went away: %s" % self.log())
            places.append((time.monotonic(), self._client_area(node)))
            recent = [area for t, area in places if t >= places[-1][0] - settle]
            return places[-1][0] - places[0][0] >= settle and len(set(recent)) == 1 and \
                places[-1][1]

        self.origin, self.device_size = wait_for(settled, timeout, "the window to be placed")

    def sway(self, command):
        """A sway command for this window, such as "kill" or "move scratchpad"."""
        replies = self.session.swaymsg("[con_id=%d] %s" % (self.window, command))
        failed = [r for r in replies if not r.get("success")]
        if failed:
            raise RuntimeError("swaymsg %r: %r" % (command, failed))

    def geometry(self):
        (x, y), (w, h) = self._client_area(self.node())
        return x, y, w, h

    # Observation.
    def shot(self):
        return self.session.shot(*self.origin, *self.device_size)

    def screen_shot(self):
        return self.session.shot(0, 0, self.session.width, self.session.height)

    # Input, with real pointer and keyboard events.
    def screen(self, x, y):
        """Screen position of the logical point x, y of the client area: the device pixel
        that Qt reads back as that point (it rounds the pointer's position)."""
        return (self.origin[0] + math.ceil(x * self.scale),
                self.origin[1] + math.ceil(y * self.scale))

    def move_screen(self, x, y):
        pointer = self.session.input
        self.move_over_strip(x, y, pointer.pointer, lambda: pointer.position, pointer.buttons)

    def press(self, button=1):
        self.session.input.button(button, True)

    def release(self, button=1):
        self.session.input.button(button, False)

    def focus(self):
        self.sway("focus")
        wait_for(lambda: (self.node() or {}).get("focused"), 10, "the window to take the focus")

    def key(self, *keys):
        for key in keys:
            self.session.input.key(key)
