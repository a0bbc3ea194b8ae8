#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""Takes the window system away in the middle of a rally: the X server (Xvfb) killed
under the game, and the Wayland compositor (sway) killed under it. Either way the game
must say so, naming what went (the X server, the Wayland compositor), in one line on its
error output, once, and exit with status 1, with no signal, no core dump and nothing else.

usage: test_server_gone.py PROGRAM"""

import os
import resource
import signal
import sys

from harness import LANCER_BOX
from harness.wayland import WaylandGame, WaylandSession
from harness.x11 import XGame, XSession
from harness.rules import START_BALL



def x11(program):
    session = XSession()
    return session, XGame(session, program), session.xvfb, os.getcwd()


def wayland(program):
    session = WaylandSession()
    return session, WaylandGame(session, program), session.sway, session.tmp


def check(name, start, program):
    """The window system, by the name the program gives it, killed under a rally."""
    session, game, server, folder = start(program)
    try:
        cores = set(f for f in os.listdir(folder) if f.startswith("core"))
        game.click_centre(LANCER_BOX)
        game.wait_shot(lambda s: game.ball(s) not in (None, START_BALL), 10, "the ball to move")
        server.send_signal(signal.SIGKILL)
        status = game.wait_exit(30)
        lines = game.output().splitlines()
        new_cores = set(f for f in os.listdir(folder) if f.startswith("core")) - cores
    finally:
        game.close()
        session.close()
    problems = []
    if status < 0:
        problems.append("killed by signal %d" % -status)
    elif status != 1:
        problems.append("exit status %d, not 1" % status)
    if new_cores:
        problems.append("core dump left: %s" % ", ".join(sorted(new_cores)))
    line = "zabrolo: %s has gone away" % name
    if lines != [line]:
        problems.append("the output is not the one line %r" % line)
    print("%s: %s gone mid-rally: status %d, output %r" % (
        "FAIL" if problems else "PASS", name, status, lines))
    return ["%s: %s" % (name, "; ".join(problems))] if problems else []


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    program = os.path.abspath(sys.argv[1])
    # So that an abort would leave a core file behind.
    resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
    failures = []
    # A few rounds each: the toolkit notices the loss on more than one thread at times.
    for name, start in (("the X server", x11), ("the Wayland compositor", wayland)):
        for _ in range(3):
            failures += check(name, start, program)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
