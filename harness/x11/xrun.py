# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""Runs a command under an X server of its own, and returns the command's status.

usage: PYTHONPATH=. python3 -m harness.xrun [--screen WxH] [--window-manager] -- COMMAND...

The command sees the session's DISPLAY and environment (harness/x11.py); the
server, and the window manager if asked for, end with it. A command ended by a signal
gives 128 plus the signal's number, as a shell would.
"""

import argparse
import subprocess
import sys

from ..processes import die_with_parent
from .session import XSession


def screen_size(text):
    width, _, height = text.partition("x")
    return int(width), int(height)


def main(argv=None):
    parser = argparse.ArgumentParser(prog="python3 -m harness.xrun",
                                     description=__doc__.splitlines()[0])
    parser.add_argument("--screen", type=screen_size, default=(1280, 1024), metavar="WxH")
    parser.add_argument("--window-manager", action="store_true", help="run openbox too")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args(argv)
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        parser.error("no command to run")
    with XSession(*args.screen, window_manager=args.window_manager) as session:
        status = subprocess.call(command, env=session.env, preexec_fn=die_with_parent)
    return 128 - status if status < 0 else status


if __name__ == "__main__":
    sys.exit(main())
