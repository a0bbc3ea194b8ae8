# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The Windows build started with a show command, as `start /max` and `start /min` (or a
shortcut set to run maximised) start it under Wine, with a window manager (openbox) that
keeps the window's state: maximised, minimised, or normal at its designed size without one."""

import subprocess

import harness
import harness.wine
from harness.layout import WINDOW_SIZE

# (what start is given, the window's state the window manager is asked for)
CASES = [
    ([], "normal"),
    (["/max"], "maximised"),
    (["/min"], "minimised"),
]


class WineShowCommandTest(harness.wine.WineGameTestCase):
    WINDOW_MANAGER = True

    def window(self):
        """The program's window, shown or minimised: start.exe, not the program, is the
        process that the test starts."""
        ids = self.session.xdotool("search", "--name", "^Zabrolo$", check=False).split()
        return int(ids[0]) if ids else None

    def state(self, window):
        """What the window manager says of the window: minimised, maximised or normal."""
        properties = self.session.run(["xprop", "-id", str(window), "WM_STATE",
                                       "_NET_WM_STATE"]).decode()
        if "window state: Iconic" in properties:
            return "minimised"
        if "_NET_WM_STATE_MAXIMIZED_VERT" in properties and \
                "_NET_WM_STATE_MAXIMIZED_HORZ" in properties:
            return "maximised"
        return "normal" if "window state: Normal" in properties else None

    def test_started_as_the_show_command_asks(self):
        program = "Z:" + harness.GameTestCase.PROGRAM.replace("/", "\\")
        for arguments, state in CASES:
            with self.subTest(start=" ".join(arguments) or "plain"):
                with open(self.session.log_path("start"), "ab") as log:
                    start = self.session.spawn(["wine", "start", "/wait", *arguments, program],
                                               stdout=log, stderr=log)
                self.addCleanup(start.kill)
                window = harness.wait_for(self.window, 30, "the window \"Zabrolo\"")
                harness.wait_for(lambda: self.state(window), 10, "the window manager's state")
                # The window manager may take a moment to carry the state out.
                harness.wait_for(lambda: self.state(window) == state, 10,
                                 "the window %s, not %s" % (state, self.state(window)))
                size = self.session.xdotool_shell("getwindowgeometry", window)
                if state == "maximised":
                    self.assertGreater(size["WIDTH"], WINDOW_SIZE[0])
                elif state == "normal":
                    self.assertEqual((size["WIDTH"], size["HEIGHT"]), WINDOW_SIZE)
                subprocess.run(["wineserver", "-k"], env=self.session.env)
                harness.wait_for(lambda: start.poll() is not None, 30, "start to end")


if __name__ == "__main__":
    harness.main()
