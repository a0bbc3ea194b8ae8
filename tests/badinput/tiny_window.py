#!/usr/bin/env python3
"""Plays with the window shrunk to its smallest sizes: a rally runs while the window
is a few pixels large and takes the wheel, keys and presses there, and far drags
take the paddle above and below the screen; back at its designed size the window
still repaints and "Quitter" ends the program with status 0.

usage: tiny_window.py PROGRAM"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "monkey"))
from xsession import LANCER, QUITTER, WINDOW_SIZE, XSession  # noqa: E402

SIZES = [(1, 1), (2, 1), (1, 2), (5, 5), (20, 3), (3, 460), (620, 1), (100, 100)]


def fail(session, message):
    print("FAIL:", message)
    print(session.stderr())
    return 1


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    with XSession() as session:
        session.start([sys.argv[1]])
        session.xdotool("windowfocus", session.window)
        session.click_at(*LANCER)
        for width, height in SIZES:
            session.xdotool("windowsize", session.window, str(width), str(height))
            if not session.poll(lambda: session.geometry()[2:] == (width, height), 10):
                return fail(session, "the window did not take %dx%d" % (width, height))
            x, y = session.at(0, 0)
            session.xdotool("mousemove", str(x), str(y), "click", "--repeat", "3", "5",
                            "click", "--repeat", "3", "4", "click", "1",
                            "key", "Tab", "Down", "Right", "Up", "Left")
            if not session.alive():
                return fail(session, "the program ended at %dx%d" % (width, height))
        if not session.restore_window():
            return fail(session, "the window did not come back to %dx%d" % WINDOW_SIZE)
        # Far drags from the court: the paddle goes out of sight and comes back.
        for far_y in (0, 1023):
            x, y = session.at(300, 200)
            session.xdotool("mousemove", str(x), str(y), "mousedown", "1",
                            "mousemove", str(x), str(far_y), "mousemove", "0", str(far_y),
                            "mousemove", "1279", str(far_y), "mouseup", "1",
                            "mousemove", str(x), str(y))
        before = session.screenshot()
        session.click_at(*LANCER)
        if not session.poll(lambda: session.screenshot() != before, 10):
            return fail(session, "the picture did not change after a serve")
        session.click_at(*QUITTER)
        status = session.wait_exit(30)
        if status != 0:
            return fail(session, "\"Quitter\" gave status %s" % status)
        if session.findings():
            return fail(session, "findings:\n" + "\n".join(session.findings()))
    print("PASS: played through %d tiny sizes and far drags; \"Quitter\" ended it" % len(SIZES))
    return 0


if __name__ == "__main__":
    sys.exit(main())
