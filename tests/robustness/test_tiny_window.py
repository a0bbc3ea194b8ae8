#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""Plays with the window shrunk to its smallest sizes: a rally runs while the window
is a few pixels large and takes the wheel, keys and presses there, and far drags
take the paddle above and below the screen; back at its designed size the window
still repaints and "Quitter" ends the program with status 0.

usage: test_tiny_window.py PROGRAM"""

import sys

from harness import LANCER_BOX, QUITTER_BOX, wait_for
from harness.x11 import XGame, XSession

SIZES = [(1, 1), (2, 1), (1, 2), (5, 5), (20, 3), (3, 460), (620, 1), (100, 100)]


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    with XSession() as session, XGame(session, sys.argv[1], timeout=60) as game:
        try:
            play(game)
        except AssertionError as failure:
            print("FAIL:", failure)
            print(game.output())
            return 1
    print("PASS: played through %d tiny sizes and far drags; \"Quitter\" ended it" % len(SIZES))
    return 0


def play(game):
    game.xdotool("windowfocus", game.window)
    game.click_centre(LANCER_BOX)
    for width, height in SIZES:
        game.xdotool("windowsize", game.window, width, height)
        wait_for(lambda: game.geometry()[2:] == (width, height), 10,
                 "the window to take %dx%d" % (width, height))
        x, y = game.screen(0, 0)
        game.xdotool("mousemove", x, y, "click", "--repeat", "3", "5",
                     "click", "--repeat", "3", "4", "click", "1",
                     "key", "Tab", "Down", "Right", "Up", "Left")
        if not game.running():
            raise AssertionError("the program ended at %dx%d" % (width, height))
    game.restore_window()
    # Far drags from the court: the paddle goes out of sight and comes back.
    for far_y in (0, 1023):
        x, y = game.screen(300, 200)
        game.xdotool("mousemove", x, y, "mousedown", "1",
                     "mousemove", x, far_y, "mousemove", "0", far_y,
                     "mousemove", "1279", far_y, "mouseup", "1",
                     "mousemove", x, y)
    before = game.shot()
    game.click_centre(LANCER_BOX)
    game.wait_shot(lambda shot: shot.data != before.data, 10,
                   "the picture to change after a serve")
    game.click_centre(QUITTER_BOX)
    status = game.wait_exit(30)
    if status != 0:
        raise AssertionError("\"Quitter\" gave status %s" % status)
    if game.findings():
        raise AssertionError("findings:\n" + "\n".join(game.findings()))


if __name__ == "__main__":
    sys.exit(main())
