#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""Plays the real game for a long while under an X server of its own, the paddle
following the ball through real pointer moves, serving again whenever a ball is lost.
Watches two things:
  - memory: the resident set may grow by at most 1 MiB after the first minute;
  - pace: from the ball's positions on screen, the steps played per second, which
    must stay within 0.5 % of 100 in every minute.

usage: PYTHONPATH=. python3 tests/robustness/soak.py PROGRAM [MINUTES]
(10 minutes unless told otherwise; tests/robustness/soak.sh does the same)"""

import sys
import time

from harness import LANCER_BOX, QUITTER_BOX, Tracker
from harness.x11 import XGame, XSession
from harness.rules import MISS_LINE, level_with

GROWTH_LIMIT_KIB = 1024
PACE = 100.0
PACE_TOLERANCE = 0.005


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    program = sys.argv[1]
    minutes = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
    with XSession() as session, XGame(session, program, timeout=60) as game:
        problems = soak(game, minutes)
    for problem in problems:
        print("FAIL:", problem)
    if not problems:
        print("PASS")
    return 1 if problems else 0


def soak(game, minutes):
    problems = []
    tracker = Tracker()
    start = time.monotonic()
    game.click_centre(LANCER_BOX)
    tracker.serve()
    serves, misses = 1, 0
    minute = 0
    baseline = None
    peak_after_baseline = 0
    minute_steps, minute_seconds = 0, 0.0
    hidden_since = None
    print("minute  RSS KiB  steps/s  serves", flush=True)
    while True:
        now = time.monotonic()
        if now - start >= 60 * (minute + 1):
            minute += 1
            rss = game.rss_kib()
            steps = tracker.steps - minute_steps
            seconds = tracker.seconds - minute_seconds
            minute_steps, minute_seconds = tracker.steps, tracker.seconds
            pace = steps / seconds if seconds > 0 else 0.0
            print("%6d  %7d  %7.2f  %6d" % (minute, rss, pace, serves), flush=True)
            if abs(pace - PACE) > PACE * PACE_TOLERANCE:
                problems.append("minute %d: %.2f steps a second" % (minute, pace))
            if minute == 1:
                baseline = rss
            else:
                peak_after_baseline = max(peak_after_baseline, rss)
            if minute >= minutes:
                break
        if not game.running():
            problems.append("the program ended during the soak")
            break
        shot = game.shot()
        when = (now + time.monotonic()) / 2
        position = game.ball(shot)
        tracker.see(position, when)
        if position is not None and position[0] < MISS_LINE:
            position = None  # lost: it rests past the miss line
        if position is None:
            hidden_since = hidden_since or now
            if now - hidden_since > 0.2:
                misses += 1
                serves += 1
                game.click_centre(LANCER_BOX)
                tracker.serve()
                hidden_since = None
            continue
        hidden_since = None
        meeting = tracker.return_height()
        target = level_with(meeting if meeting is not None else position[1])
        # Keep the pointer clear of the ball, so that the court reports the move.
        x = 100 if position[0] > 300 else 500
        game.move(x, max(0, min(399, target)))
    if game.running():
        game.click_centre(QUITTER_BOX)
        try:
            status = game.wait_exit(30)
        except AssertionError:
            status = None
        if status != 0:
            problems.append("\"Quitter\" did not end the program with status 0")
    if game.findings():
        problems.append("findings:\n" + "\n".join(game.findings()))
    if baseline is not None and minutes > 1:
        growth = peak_after_baseline - baseline
        print("resident memory after the first minute: %d KiB, at most %d KiB later "
              "(growth %d KiB, limit %d KiB)" % (baseline, peak_after_baseline, growth,
                                                 GROWTH_LIMIT_KIB))
        if growth > GROWTH_LIMIT_KIB:
            problems.append("resident memory grew by %d KiB" % growth)
    print("%d serves, %d balls lost, %d steps seen in %.0f s of tracking"
          % (serves, misses, tracker.steps, tracker.seconds))
    return problems


if __name__ == "__main__":
    sys.exit(main())
