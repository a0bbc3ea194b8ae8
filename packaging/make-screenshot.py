#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""Makes docs/screenshot.png: the game in play, shot under an X server of its own.

Starts the built game under the tests' harness (harness/), serves with a click on
"Lancer", steers the paddle under the ball for a few returns and shoots the window while
the ball is in mid-court.

Usage, from the top of the source tree (the harness is found through PYTHONPATH):
    PYTHONPATH=. python3 packaging/make-screenshot.py [--program build/ui/zabrolo]
        [--output docs/screenshot.png]
Needs what the tests that show the window need: Xvfb, xdotool and xwd (x11-apps).
"""

import argparse
import os
import sys
import time

try:
    from harness import LANCER_BOX, Tracker
    from harness.x11 import XGame, XSession
    from harness.rules import level_with
    from harness.shapes import ball_centre
except ImportError as error:
    sys.exit("make-screenshot.py needs the tests' harness and the built game (%s): run it as\n"
             "    PYTHONPATH=. python3 packaging/make-screenshot.py" % error)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
COURT_MIDDLE = 609 // 2


def play(game, returns_wanted=2, seconds=20):
    """Steers the paddle to where the ball will come back; returns once it has sent the ball
    back a few times and the ball is again in mid-court, heading right."""
    tracker = Tracker()
    tracker.serve()
    returns = 0
    last_dx = None
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        shot = game.shot()
        position = game.ball(shot)
        tracker.see(position, shot.taken_at)
        if position is None:
            continue
        # Until the tracker knows the rally (after a serve or a return), the paddle
        # follows the ball's height.
        dx = tracker.state.dx if tracker.state else None
        if dx is not None:
            if last_dx is not None and last_dx < 0 < dx and position[0] < COURT_MIDDLE:
                returns += 1
            last_dx = dx
        # Coming back, the paddle waits where the ball will arrive; going away, it follows
        # the ball's height, as a player's would.
        height = tracker.return_height() if dx is not None and dx < 0 else None
        if height is None:
            height = position[1]
        # The paddle's top goes to the pointer's height; its middle should meet the ball's.
        x, _ = ball_centre(position)
        game.move(300 if x < 200 else 100, level_with(height))
        if returns >= returns_wanted and 220 <= x <= 420 and dx is not None and dx > 0:
            return True
    return False


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", default=os.path.join(ROOT, "build", "ui", "zabrolo"))
    parser.add_argument("--output", default=os.path.join(ROOT, "docs", "screenshot.png"))
    args = parser.parse_args()

    with XSession() as session, XGame(session, os.path.abspath(args.program)) as game:
        game.click_centre(LANCER_BOX)
        if not play(game):
            print("the ball got away; shooting the court as it is", file=sys.stderr)
        # Written beside the old picture and then moved over it, so a failed shot leaves it.
        output = os.path.abspath(args.output)
        os.makedirs(os.path.dirname(output), exist_ok=True)
        partial = output + ".partial.png"
        game.shot().save_png(partial)
        os.replace(partial, output)
    print(args.output)


if __name__ == "__main__":
    main()
