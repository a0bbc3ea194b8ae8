"""Windows programs under Wine on a private X server: an XSession with a fresh Wine prefix
of its own, made at the start and ended with the session, even when the test is killed.

Everything Wine shows is an X11 window on the session's server, so Xvfb, xdotool, xwd and
the XKB bell count work as for a Linux program."""

import os
import shutil
import subprocess
import sys

from .processes import log_tail
from .x11 import XSession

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


class WineSession(XSession):
    """Xvfb (and openbox when asked) with a Wine prefix made for it by `wineboot -i`
    (some 8 s), quiet (WINEDEBUG=-all), with no Wine Mono or Gecko to install and no
    menu entries written for the user's desktop."""

    def __init__(self, width=1280, height=1024, window_manager=False):
        missing = [tool for tool in ("wine", "wineboot", "wineserver") if not shutil.which(tool)]
        if missing:
            raise RuntimeError("no %s here: Debian's wine and wine64 packages have them" %
                               ", ".join(missing))
        self.janitor = None
        super().__init__(width, height, window_manager)
        try:
            self.prefix = os.path.join(self.tmp, "prefix")
            home = os.path.join(self.tmp, "home")
            os.mkdir(home)
            self.env.update(WINEPREFIX=self.prefix, WINEARCH="win64", WINEDEBUG="-all",
                            WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d",
                            HOME=home)
            self._start_janitor()
            with open(os.path.join(self.tmp, "wineboot.log"), "wb") as log:
                done = subprocess.run(["wineboot", "-i"], env=self.env, stdout=log, stderr=log,
                                      stdin=subprocess.DEVNULL, timeout=120)
            if done.returncode != 0:
                raise RuntimeError("wineboot -i failed (%d): %s" % (done.returncode,
                                                                    self._log("wineboot")))
        except BaseException:
            self.close()
            raise

    def _start_janitor(self):
        self.janitor = subprocess.Popen([sys.executable, "-c", JANITOR, self.tmp],
                                        env=self.env, stdin=subprocess.PIPE,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # The first process forks the janitor away and ends at once.
        self.janitor.wait(10)

    def windows_path(self, path):
        """The Windows path under which programs in the prefix see a Linux path (Z:)."""
        return "Z:" + os.path.abspath(path).replace("/", "\\")

    def drive_c(self, *parts):
        """A path in the prefix's drive C:, as Linux sees it."""
        return os.path.join(self.prefix, "drive_c", *parts)

    def wine(self, args, timeout=120):
        """Runs a Windows program of the prefix to its end; returns its exit status."""
        with open(os.path.join(self.tmp, "wine.log"), "ab") as log:
            return subprocess.run(["wine", *args], env=self.env, stdout=log, stderr=log,
                                  stdin=subprocess.DEVNULL, timeout=timeout).returncode

    def wine_log(self):
        return log_tail(self.tmp, "wine")

    def close(self):
        if self.env and "WINEPREFIX" in self.env:
            subprocess.run(["wineserver", "-k"], env=self.env, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            # wineserver -k returns once the processes are told; wait for the server itself.
            try:
                subprocess.run(["wineserver", "-w"], env=self.env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
            except subprocess.TimeoutExpired:
                pass  # the janitor tries again once the test ends
        super().close()
        if self.janitor is not None:
            self.janitor.stdin.close()
            self.janitor = None
