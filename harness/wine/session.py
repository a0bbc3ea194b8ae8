# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""Windows programs under Wine on a private X server: an XSession with a fresh Wine prefix
of its own, made at the start and ended with the session, even when the test is killed.

Everything Wine shows is an X11 window on the session's server, so Xvfb, xdotool, xwd and
the XKB bell count work as for a Linux program."""

import os
import shutil
import subprocess
import sys

from ..x11.session import XSession

# Runs beside the test, out of its process tree (it forks away, so that whatever kills
# the test and its children spares it), until the test's end closes its standard input;
# then it ends the prefix's Wine processes and removes the session's folder. When the
# session closes normally it has done both itself, and this finds nothing to do.
JANITOR = r"""
import os, shutil, subprocess, sys
if os.fork():
    os._exit(0)
os.setsid()
sys.stdin.buffer.read()
subprocess.run(["wineserver", "-k"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
               stderr=subprocess.DEVNULL)
shutil.rmtree(sys.argv[1], ignore_errors=True)
"""


# A fresh prefix has neither of the form's fonts, and Qt would fall back to a serif face too
# wide for the captions. Wine's own replacements (its FontSubstitutes are not asked) stand
# Liberation Sans (Debian's fonts-liberation), of the same metrics, in for both.
FONT_REPLACEMENTS = {"Arial": "Liberation Sans", "MS Sans Serif": "Liberation Sans"}


class WineSession(XSession):
    """Xvfb (and openbox when asked) with a Wine prefix made for it by `wineboot -i`
    (some 8 s), quiet (WINEDEBUG=-all), with no Wine Mono or Gecko to install, no menu
    entries written for the user's desktop, the form's fonts stood in for (see
    FONT_REPLACEMENTS), and the screen's dots per inch at log_pixels (96 is 100 %)."""

    def __init__(self, width=1280, height=1024, window_manager=False, log_pixels=96):
        self.log_pixels = log_pixels
        missing = [tool for tool in ("wine", "wineboot", "wineserver") if not shutil.which(tool)]
        if missing:
            raise RuntimeError("no %s here: Debian's wine and wine64 packages have them" %
                               ", ".join(missing))
        self.prefix = None
        self.janitor = None
        super().__init__(width, height, window_manager)

    def _open(self):
        super()._open()
        home = os.path.join(self.tmp, "home")
        os.mkdir(home)
        self.prefix = os.path.join(self.tmp, "prefix")
        self.env.update(WINEPREFIX=self.prefix, WINEARCH="win64", WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d", HOME=home)
        self._start_janitor()
        status = self._run_logged("wineboot", ["wineboot", "-i"], timeout=120)
        if status != 0:
            raise RuntimeError("wineboot -i failed (%d): %s" % (status, self.log("wineboot")))
        self._set_registry()

    def _set_registry(self):
        """The prefix's settings, in one import of a .reg file."""
        lines = ["Windows Registry Editor Version 5.00", "",
                 r"[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]"]
        lines += ['"%s"="%s"' % item for item in FONT_REPLACEMENTS.items()]
        lines += ["", r"[HKEY_CURRENT_USER\Control Panel\Desktop]",
                  '"LogPixels"=dword:%08x' % self.log_pixels, ""]
        path = os.path.join(self.tmp, "settings.reg")
        with open(path, "w", encoding="utf-16", newline="\r\n") as f:
            f.write("\n".join(lines))
        # Through drive Z:, Wine's view of the Linux file system: regedit takes a path
        # that starts with a slash for an option.
        windows_path = "Z:" + path.replace("/", "\\")
        status = self._run_logged("regedit", ["wine", "regedit", "/S", windows_path], timeout=60)
        if status != 0:
            raise RuntimeError("regedit failed (%d): %s" % (status, self.log("regedit")))

    def _start_janitor(self):
        self.janitor = subprocess.Popen([sys.executable, "-c", JANITOR, self.tmp],
                                        env=self.env, stdin=subprocess.PIPE,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # The first process forks the janitor away and ends at once.
        self.janitor.wait(10)

    def _run_logged(self, name, args, timeout=None):
        """Runs a program to its end, its output added to NAME.log; returns its status."""
        with open(self.log_path(name), "ab") as log:
            return subprocess.run(args, env=self.env, stdout=log, stderr=log,
                                  stdin=subprocess.DEVNULL, timeout=timeout).returncode

    def drive_c(self, *parts):
        """A path in the prefix's drive C:, as Linux sees it."""
        return os.path.join(self.prefix, "drive_c", *parts)

    def wine(self, args, timeout=120):
        """Runs a Windows program of the prefix to its end, its output into wine.log;
        returns its exit status."""
        return self._run_logged("wine", ["wine", *args], timeout=timeout)

    def close(self):
        if self.prefix is not None:
            self._run_quietly(["wineserver", "-k"])
            # wineserver -k returns once the processes are told; wait for the server itself.
            try:
                self._run_quietly(["wineserver", "-w"], timeout=30)
            except subprocess.TimeoutExpired:
                pass  # the janitor tries again once the test ends
        super().close()
        if self.janitor is not None:
            self.janitor.stdin.close()
            self.janitor = None

    def _run_quietly(self, args, timeout=None):
        # Its output to nowhere: a pipe would be held open by a wine server it starts.
        subprocess.run(args, env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=timeout)
