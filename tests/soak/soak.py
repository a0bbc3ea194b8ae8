#!/usr/bin/env python3
"""Plays the real game for a long while under an X server of its own, the paddle
following the ball through real pointer moves, serving again whenever a ball is lost.
Watches two things:
  - memory: the resident set may grow by at most 1 MiB after the first minute;
  - pace: from the ball's positions on screen, the steps played per second, which
    must stay within 0.5 % of 100 in every minute.

usage: soak.py PROGRAM [MINUTES]     (10 minutes unless told otherwise)"""

import sys
import time

from harness import COURT_BOX, LANCER_BOX, QUITTER_BOX, YELLOW, Game, XSession

GROWTH_LIMIT_KIB = 1024
PACE = 100.0
PACE_TOLERANCE = 0.005


def ball_box(shot):
    """The ball's Left and Top in court coordinates, read off the yellow inside of
    its circle (1 pixel in from the box on every side), or None if it is hidden."""
    found, _ = shot.find(YELLOW, COURT_BOX)
    if not found:
        return None
    x0, y0, x1, y1 = found
    # Near an edge of the court, or under the paddle, one side of the ball is cut off:
    # read the other side.
    left = x0 - 1 if x0 > 5 else x1 - 18
    top = y0 - 1 if y0 > 1 else y1 - 18
    return left, top


def walk(state, steps):
    """The ball after some steps with no return on the way: only the walls act."""
    left, top, dx, dy = state
    for _ in range(steps):
        left += dx
        if left > 590:
            dx = -dx
        if left < -2:
            return None
        top += dy
        if top < 0 or top > 380:
            dy = -dy
    return left, top, dx, dy


class Tracker:
    """Follows the rally from one screenshot to the next: how many steps lie between
    two positions, and where the ball will meet the paddle's column."""

    def __init__(self):
        self.state = None  # left, top, dx, dy, once known
        self.speeds = None
        self.steps = 0
        self.seconds = 0.0

    def serve(self):
        self.state = None
        self.speeds = None
        self.last = None

    def candidates(self, before):
        left, top = before
        if self.state is not None:
            return [self.state]
        speeds = [self.speeds] if self.speeds else [
            (dx, dy) for dy in range(3, 7) for dx in range(dy, dy + 4)]
        return [(left, top, sx * dx, sy * dy) for dx, dy in speeds
                for sx in (1, -1) for sy in (1, -1)]

    def see(self, position, when):
        if position is None:
            self.last = None
            self.state = None
            return
        if getattr(self, "last", None) is not None:
            (before, then) = self.last
            matches = []
            for start in self.candidates(before):
                for n in range(0, 60):
                    end = walk(start, n)
                    if end is not None and end[:2] == position:
                        matches.append((n, end))
                        break
            if len(matches) == 1:
                n, end = matches[0]
                self.state = end
                self.speeds = (abs(end[2]), abs(end[3]))
                self.steps += n
                self.seconds += when - then
            else:
                self.state = None  # a return, or unclear: find the way again
        self.last = (position, when)

    def meeting_height(self):
        """Where the ball's top will be when it reaches the paddle's column."""
        if self.state is None:
            return None
        left, top, dx, dy = self.state
        for _ in range(400):
            if dx < 0 and left + dx < 10:
                return top
            nxt = walk((left, top, dx, dy), 1)
            if nxt is None:
                return top
            left, top, dx, dy = nxt
        return top


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    program = sys.argv[1]
    minutes = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
    with XSession() as session:
        game = Game(session, program, timeout=60)
        try:
            problems = soak(game, minutes)
        finally:
            game.close()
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
        position = ball_box(shot)
        tracker.see(position, when)
        if position is not None and position[0] < -2:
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
        meeting = tracker.meeting_height()
        target = (meeting if meeting is not None else position[1]) - 10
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
