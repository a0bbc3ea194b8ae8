# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""A private X server (Xvfb), optionally with a window manager (openbox)."""

import os
import re
import select
import time

from ..session import Session
from ..wait import wait_for

OPENBOX_RC = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew></focus>
  <placement><policy>Smart</policy></placement>
  <theme><titleLayout>NLIMC</titleLayout></theme>
  <desktops><number>1</number></desktops>
  <keyboard>
    <keybind key="A-F4"><action name="Close"/></keybind>
  </keyboard>
  <mouse>
    <context name="Close">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Left" action="Click"><action name="Close"/></mousebind>
    </context>
  </mouse>
</openbox_config>
"""


def unused_display():
    """A display number that no X server holds: no lock file, no socket, no abstract
    socket. Far above the numbers that a session's server picks first."""
    try:
        with open("/proc/net/unix") as f:
            sockets = f.read()
    except OSError:
        sockets = ""
    for number in range(777, 1777):
        if (not os.path.exists("/tmp/.X%d-lock" % number)
                and not os.path.exists("/tmp/.X11-unix/X%d" % number)
                and "/tmp/.X11-unix/X%d\n" % number not in sockets):
            return number
    raise RuntimeError("no free display number")


class XSession(Session):
    """A private Xvfb, optionally openbox on it, and the processes run against it."""

    PREFIX = "zabrolo-x11-"
    DROPPED = ("WAYLAND_DISPLAY", "XAUTHORITY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
               "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_STYLE_OVERRIDE", "QT_FONT_DPI")

    def __init__(self, width=1280, height=1024, window_manager=False):
        self.width, self.height = width, height
        self.window_manager = window_manager
        self.xvfb = self.wm = self.display = None
        super().__init__()

    def _open(self):
        self._start_xvfb()
        if self.window_manager:
            self._start_openbox()

    def _start_xvfb(self):
        read_end, write_end = os.pipe()
        try:
            self.xvfb = self.start("xvfb", [
                "Xvfb", "-displayfd", str(write_end), "-screen", "0",
                "%dx%dx24" % (self.width, self.height), "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,))
        finally:
            os.close(write_end)
        text = b""
        deadline = time.monotonic() + 20
        try:
            while not text.endswith(b"\n"):
                left = deadline - time.monotonic()
                ready = select.select([read_end], [], [], max(0, left))[0] if left > 0 else []
                if not ready:
                    raise RuntimeError("Xvfb did not report a display: " + self.log("xvfb"))
                part = os.read(read_end, 64)
                if not part:
                    raise RuntimeError("Xvfb exited: " + self.log("xvfb"))
                text += part
        finally:
            os.close(read_end)
        self.display = ":" + text.decode().strip()
        self.env.update(DISPLAY=self.display, QT_QPA_PLATFORM="xcb", XDG_CONFIG_HOME=self.tmp,
                        XDG_CACHE_HOME=self.tmp, XDG_RUNTIME_DIR=self.tmp)

    def _start_openbox(self):
        # Our own settings: the close box at the title bar's right end, closing on a
        # click, and Alt+F4 closing the active window.
        os.makedirs(os.path.join(self.tmp, "openbox"), exist_ok=True)
        with open(os.path.join(self.tmp, "openbox", "rc.xml"), "w") as rc:
            rc.write(OPENBOX_RC)
        self.wm = self.start("openbox", ["openbox", "--sm-disable"])
        # A window manager announces itself on the root window; wait for that.
        wait_for(lambda: self.wm.poll() is not None or
                 b"_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.run(
                     ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False),
                 15, "openbox to start")
        self._check_running(self.wm, "openbox")

    # xdotool and xwininfo.
    def xdotool(self, *args, check=True):
        """Runs xdotool against this server and returns its standard output."""
        return self.run(["xdotool", *(str(arg) for arg in args)], check=check)

    def xdotool_shell(self, command, *args):
        """Runs an xdotool command with --shell and returns what it prints, its
        NAME=VALUE lines, as numbers by name."""
        out = self.xdotool(command, "--shell", *args).decode()
        return {name: int(value) for name, value in
                (line.split("=", 1) for line in out.splitlines() if "=" in line)}

    def find_window(self, pid, name="Zabrolo"):
        """The id of the shown window of that process with exactly that title, or None."""
        out = self.xdotool("search", "--all", "--onlyvisible", "--pid", pid,
                           "--name", "^%s$" % re.escape(name), check=False)
        ids = out.split()
        return int(ids[0]) if ids else None

    def viewable(self, window):
        """Whether the window is mapped and all its ancestors too, so that it shows."""
        return b"IsViewable" in self.run(["xwininfo", "-id", str(window)])
