#!/usr/bin/env python3
"""Runs a short scripted session of the game under valgrind's memcheck: a serve,
some ticks, pointer moves over the court, another serve, then "Quitter". Any invalid
access, use of an undefined value or definite leak fails it; the toolkit's one-time
allocations are suppressed by qt.supp next to this file.

usage: memcheck.py PROGRAM [valgrind options...]"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "monkey"))
from xsession import COURT, LANCER, QUITTER, XSession  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    program, extra = sys.argv[1], sys.argv[2:]
    with XSession() as session:
        log = os.path.join(session._dir, "memcheck.log")
        command = ["valgrind", "--tool=memcheck", "--leak-check=full",
                   "--errors-for-leak-kinds=definite", "--show-leak-kinds=definite",
                   "--error-exitcode=1", "--num-callers=30", "--track-origins=yes",
                   "--child-silent-after-fork=yes",
                   "--suppressions=" + os.path.join(HERE, "qt.supp"),
                   "--log-file=" + log, *extra, program]
        ok = False
        try:
            session.start(command, timeout=120)
            session.xdotool("windowfocus", session.window)
            shots = [session.screenshot()]
            session.click_at(*LANCER)
            # Ticks run: the picture changes a few times.
            for _ in range(5):
                if not session.poll(lambda: session.screenshot() != shots[-1], 30, 0.1):
                    print("FAIL: the picture stopped changing under valgrind")
                    return 1
                shots.append(session.screenshot())
            args = []
            for i in range(40):
                args += ["mousemove", *map(str, session.at(COURT[2] // 2, (i * 37) % COURT[3])),
                         "sleep", "0.02"]
            session.xdotool(*args)
            session.click_at(*LANCER)
            session.xdotool("key", "Tab", "Tab", "space")  # the focus walks, then a press
            session.click_at(*QUITTER)
            status = session.wait_exit(120)
            ok = True
        finally:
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
