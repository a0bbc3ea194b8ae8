# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The application's title where X11 task bars and window lists look for a program's name,
under a window manager (openbox): the program file's name cut at its first full stop,
every character after the first in lower case. The window's class carries it (its
instance name is the file's name, as the ICCCM has it), and so does its icon name; the
caption stays "Zabrolo"."""

import os
import re
import shutil

import harness
import harness.x11

# (the program file's name, the title it gives)
NAMES = [
    (None, "zabrolo"),  # the program as built
    ("MyGAME.v2.bin", "Mygame"),
    ("ÉCRAN.exe", "Écran"),
    ("ЖАБА", "Жаба"),  # no Latin-1 for the ICCCM's icon name: written in UTF-8
]

# Properties read as text; the last ones are what openbox made of the window.
TEXTS = ["WM_NAME", "_NET_WM_NAME", "_NET_WM_ICON_NAME", "_NET_WM_VISIBLE_ICON_NAME",
         "_OB_APP_CLASS", "_OB_APP_NAME"]
ENCODINGS = {"STRING": "latin-1", "UTF8_STRING": "utf-8"}


class TaskBarTest(harness.x11.XGameTestCase):
    WINDOW_MANAGER = True

    def texts(self, game):
        """The window's text properties as xprop reads them: name -> list of strings."""
        out = game.session.run(["env", "LC_ALL=C.UTF-8", "xprop", "-notype", "-id",
                                str(game.window), *TEXTS]).decode()
        found = {}
        for line in out.splitlines():
            match = re.match(r"(\w+) = (.*)$", line)
            if match:
                found[match.group(1)] = re.findall(r'"((?:[^"\\]|\\.)*)"', match.group(2))
        return found

    def raw(self, game, name):
        """A property's type and bytes, as the program wrote them."""
        out = game.session.run(["xprop", "-id", str(game.window), "-f", name, "8x",
                                name]).decode()
        match = re.match(r"%s\((\w+)\) = (.*)$" % name, out.strip())
        if not match:
            return None, b""
        return match.group(1), bytes(int(v, 16) for v in match.group(2).split(", "))

    def test_title_names_the_program(self):
        for name, title in NAMES:
            with self.subTest(file=name, title=title):
                program = self.PROGRAM
                if name:
                    program = os.path.join(self.session.tmp, name)
                    shutil.copy(self.PROGRAM, program)
                file_name = os.path.basename(program)
                game = harness.x11.XGame(self.session, program)
                self.addCleanup(game.close)

                def managed():
                    # The window manager writes its view once it has taken the window.
                    found = self.texts(game)
                    return found if "_OB_APP_CLASS" in found else None
                found = harness.wait_for(managed, 10, "openbox to take the window")
                self.assertEqual(found.get("WM_NAME"), ["Zabrolo"])
                self.assertEqual(found.get("_NET_WM_NAME"), ["Zabrolo"])
                # The class as Qt writes it: each half in UTF-8, as window managers read it.
                _, wm_class = self.raw(game, "WM_CLASS")
                self.assertEqual(wm_class.decode().split("\0"), [file_name, title, ""])
                kind, icon_name = self.raw(game, "WM_ICON_NAME")
                latin1 = all(ord(c) < 0x100 for c in title)
                self.assertEqual(kind, "STRING" if latin1 else "UTF8_STRING")
                self.assertEqual(icon_name.decode(ENCODINGS[kind]), title)
                self.assertEqual(found.get("_NET_WM_ICON_NAME"), [title])
                self.assertEqual(found.get("_NET_WM_VISIBLE_ICON_NAME"), [title])
                # openbox reads the class in Latin-1, as the ICCCM has it, where Qt (like
                # GTK) writes UTF-8: only plain ASCII names come out the same.
                if file_name.isascii():
                    self.assertEqual(found.get("_OB_APP_CLASS"), [title])
                    self.assertEqual(found.get("_OB_APP_NAME"), [file_name])
                game.close()


if __name__ == "__main__":
    harness.main()
