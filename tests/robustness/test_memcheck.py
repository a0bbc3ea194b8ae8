#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""Runs a short scripted session of the game under valgrind's memcheck: a serve,
some ticks, pointer moves over the court, another serve, then "Quitter". Any invalid
access, use of an undefined value or definite leak fails it; the toolkit's one-time
allocations are suppressed by memcheck.supp next to this file.

usage: test_memcheck.py PROGRAM [valgrind options...]"""

import os
import sys

from harness import COURT_BOX, LANCER_BOX, QUITTER_BOX
from harness.x11 import XGame, XSession

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    program, extra = sys.argv[1], sys.argv[2:]
    with XSession() as session:
        log = os.path.join(session.tmp, "memcheck.log")
        valgrind = ["valgrind", "--tool=memcheck", "--leak-check=full",
                    "--errors-for-leak-kinds=definite", "--show-leak-kinds=definite",
                    "--error-exitcode=1", "--num-callers=30", "--track-origins=yes",
                    "--child-silent-after-fork=yes",
                    "--suppressions=" + os.path.join(HERE, "memcheck.supp"),
                    "--log-file=" + log, *extra]
        ok = False
        game = None
        try:
            game = XGame(session, program, wrapper=valgrind, timeout=120)
            game.xdotool("windowfocus", game.window)
            shot = game.shot()
            game.click_centre(LANCER_BOX)
            # Ticks run: the picture changes a few times.
            for _ in range(5):
                try:
                    shot = game.wait_shot(lambda new: new.data != shot.data, 30,
                                          "the picture to change")
                except AssertionError:
                    print("FAIL: the picture stopped changing under valgrind")
                    return 1
            args = []
            for i in range(40):
                args += ["mousemove", *game.screen(COURT_BOX[2] // 2, (i * 37) % COURT_BOX[3]),
                         "sleep", "0.02"]
            game.xdotool(*args)
            game.click_centre(LANCER_BOX)
            game.xdotool("key", "Tab", "Tab", "space")  # the focus walks, then a press
            game.click_centre(QUITTER_BOX)
            try:
                status = game.wait_exit(120)
            except AssertionError:
                status = None
            ok = True
        finally:
            if game is not None:
                game.close()
            with open(log, errors="replace") as f:
                report = f.read()
            if not ok:
                print(report)
    print(report)
    if status is None:
        print("FAIL: \"Quitter\" did not end the program under valgrind")
        return 1
    if status != 0:
        print("FAIL: memcheck found errors (status %d), see above" % status)
        return 1
    print("PASS: no invalid access and no definite leak")
    return 0


if __name__ == "__main__":
    sys.exit(main())
