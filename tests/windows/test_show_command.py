# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The Windows build started with each show command that its start-up information may hold,
as Explorer starts a shortcut's target with the shortcut's "Run" setting and `start /max`
or `start /min` start a program (show_command.exe stands in for them), under Wine with a
window manager (openbox) that keeps the window's state: maximised, minimised, or normal at
its designed size.

usage: test_show_command.py zabrolo.exe --show-command show_command.exe [unittest options]"""

import argparse
import subprocess
import sys

import harness
import harness.wine
from harness.layout import WINDOW_SIZE

ARGS = None

# winuser.h's show commands.
SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED = 1, 2, 3
SW_MINIMIZE, SW_SHOWMINNOACTIVE, SW_FORCEMINIMIZE = 6, 7, 11

# (the show command given, None for none; the window's state the window manager is asked for)
CASES = [
    (None, "normal"),
    (SW_SHOWNORMAL, "normal"),  # a shortcut's "Normal window", a plain `start`
    (SW_SHOWMAXIMIZED, "maximised"),  # a shortcut's "Maximised", `start /max`
    (SW_SHOWMINIMIZED, "minimised"),  # Wine's `start /min`
    (SW_MINIMIZE, "minimised"),
    (SW_SHOWMINNOACTIVE, "minimised"),  # a shortcut's "Minimised"
    (SW_FORCEMINIMIZE, "minimised"),
]


class WineShowCommandTest(harness.wine.WineGameTestCase):
    WINDOW_MANAGER = True

    def window(self):
        """The program's window, shown or minimised: show_command.exe, not the program, is
        the process that the test starts."""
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
        for command, state in CASES:
            with self.subTest(show_command=command):
                with open(self.session.log_path("show_command"), "ab") as log:
                    start = self.session.spawn(
                        ["wine", ARGS.show_command, "none" if command is None else str(command),
                         program], stdout=log, stderr=log)
                self.addCleanup(start.kill)
                try:
                    self.assert_window(state)
                finally:
                    # Gone before the next case, which would find its window otherwise.
                    subprocess.run(["wineserver", "-k"], env=self.session.env)
                    harness.wait_for(lambda: start.poll() is not None, 30,
                                     "show_command to end")

    def assert_window(self, state):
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


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--show-command", required=True,
                        help="show_command.exe, which starts a program with a show command")
    ARGS, rest = parser.parse_known_args()
    sys.argv[1:] = rest
    harness.main()


if __name__ == "__main__":
    main()
