# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The program reads no command-line arguments: none of the toolkit's own options (Qt's
application options and those of its X11 platform) changes the window, its picture, its
caption, class, icon or place, nor what the program prints. The window system is still
chosen through the environment (QT_QPA_PLATFORM, here xcb)."""

import os
import struct
import zlib

import harness
import harness.x11

# The options that take a file are given these, written in the session's folder.
RED_ICON = "{red.png}"
STYLE_SHEET = "{red.qss}"

# Each case and what the toolkit would do with it if it were passed on.
CASES = [
    (["-reverse"], "mirrors the door and the score box's arrows"),
    (["--reverse"], "the same, spelt with two dashes"),
    (["-qwindowtitle", "Autre"], "changes the caption"),
    (["--qwindowtitle", "Autre"], "the same, spelt with two dashes"),
    (["-title", "Autre"], "changes the caption (X11)"),
    (["-qwindowgeometry", "300x200+10+10"], "moves and shrinks the window"),
    (["-geometry", "300x200+10+10"], "the same (X11)"),
    (["-qwindowicon", RED_ICON], "changes the window's icon"),
    (["-icon", RED_ICON], "the same (X11)"),
    (["-style", "Windows"], "draws the buttons and the score box in another style"),
    (["-style=Windows"], "the same"),
    (["-stylesheet", STYLE_SHEET], "paints the controls red"),
    (["-stylesheet=" + STYLE_SHEET], "the same"),
    (["-platform", "offscreen"], "shows no window on the X server"),
    (["-display", ":9999"], "finds no X server there and ends"),
    (["-name", "autre"], "changes the window's instance name (X11)"),
    (["-widgetcount"], "prints a count of widgets at the end"),
    (["-platformtheme", "kde", "-plugin", "evdevkeyboard", "-session", "s", "-sync",
      "-nograb", "-testability", "-qmljsdebugger=port:0"], "the rest, together"),
    (["Lancer", "--", "-reverse"], "no arguments of its own either"),
]

PROPERTIES = ["WM_NAME", "_NET_WM_NAME", "WM_CLASS", "WM_ICON_NAME", "_NET_WM_ICON_NAME",
              "_NET_WM_ICON"]


def write_files(folder):
    """A 32 x 32 picture of one colour and a style sheet; returns where each went."""
    rows = b"".join(b"\0" + b"\xff\0\0" * 32 for _ in range(32))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    icon, sheet = os.path.join(folder, "red.png"), os.path.join(folder, "red.qss")
    with open(icon, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" +
                chunk(b"IHDR", struct.pack(">IIBBBBB", 32, 32, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
    with open(sheet, "w") as f:
        f.write("* { background: red; color: yellow; }\n")
    return {RED_ICON: icon, STYLE_SHEET: sheet}


def with_files(arg, files):
    for name, path in files.items():
        arg = arg.replace(name, path)
    return arg


class ArgumentsTest(harness.x11.XGameTestCase):

    def seen(self, game):
        """What the window shows of itself: its picture, place and size, and properties."""
        shot = game.shot()
        properties = game.session.run(["xprop", "-id", str(game.window), *PROPERTIES])
        return shot.data, game.origin, game.device_size, properties

    def run_to_the_end(self, args):
        """Starts the program with args, takes what it shows, ends it with "Quitter"."""
        self.setUp()  # the pointer away from where "Quitter" was, which would light up
        game = self.start(args=args)
        seen = self.seen(game)
        game.click_centre(harness.QUITTER_BOX)
        self.assertEqual(game.wait_exit(), 0)
        return seen, game.output()

    def test_options_change_nothing(self):
        files = write_files(self.session.tmp)
        (picture, origin, size, properties), output = self.run_to_the_end([])
        for args, honoured in CASES:
            with self.subTest(args=" ".join(args), if_honoured=honoured):
                (got_picture, got_origin, got_size, got_properties), got_output = \
                    self.run_to_the_end([with_files(arg, files) for arg in args])
                self.assertEqual((got_origin, got_size), (origin, size))
                self.assertEqual(got_properties.decode(), properties.decode())
                self.assertTrue(got_picture == picture, "the window's picture differs")
                self.assertEqual(got_output, output)


if __name__ == "__main__":
    harness.main()
