# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The Python model of the rules (harness.rules) against the real library: scripted games
played on both, the whole state compared after every operation.

Each game is written by playing it on the model, so a game can aim the paddle where the
model says the ball goes; the same script then goes through rally_trace, a small program
on the real TRally, and the two traces must agree line by line. The serves' speeds come
from each side's own generator, so the serve is compared too.

usage: test_rules_model.py PATH-TO-RALLY_TRACE [unittest options]"""

import subprocess
import sys
import unittest

from harness.rules import (INT32_MAX, INT32_MIN, MISS_LINE, OUT_OF_REACH, REACH_X, RIGHT_WALL,
                           SERVE_SPEEDS, Rally, level_with, return_height)

TRACE = None

EXTREMES = [INT32_MIN, INT32_MIN + 1, INT32_MIN + 20, -32769, -1, 0, 32768, INT32_MAX - 20,
            INT32_MAX - 1, INT32_MAX]


class Script:
    """A game being written: every operation is played on the model at once, and kept
    with the line the model expects from the library."""

    def __init__(self):
        self.model = Rally()
        self.ops = []
        self.expected = []

    def _keep(self, op, result=None):
        m = self.model
        line = "%s %d %d %d %d %d %d %d" % (op.split()[0], m.left, m.top, m.dx, m.dy, m.paddle,
                                             m.score, int(m.running))
        if result is not None:
            line += " %d %d" % result
        self.ops.append(op)
        self.expected.append(line)

    def serve(self):
        self.model.launch()
        self._keep("serve")

    def tick(self):
        self._keep("tick", tuple(int(r) for r in self.model.tick()))

    def paddle(self, y):
        self.model.move_paddle(y)
        self._keep("paddle %d" % y)

    def play_out(self, limit=5000, before_tick=None):
        """Ticks until the ball is lost (or limit steps), calling before_tick(model) first."""
        for _ in range(limit):
            if not self.model.running:
                return
            if before_tick:
                before_tick(self.model)
            self.tick()


def serve_until_every_speed(script, play, serves=400):
    """Serves and plays each rally until every speed pair has been served."""
    seen = set()
    for _ in range(serves):
        script.serve()
        seen.add((script.model.dx, script.model.dy))
        play(script)
        if len(seen) == len(SERVE_SPEEDS):
            return


def every_speed_lost(script):
    """Every serve speed with the paddle at OUT_OF_REACH, or lower, in the court: walls,
    the miss line, where the ball stops; between rallies the paddle moves while the ball
    rests."""
    script.paddle(OUT_OF_REACH)

    def play(s):
        s.play_out()
        s.paddle(OUT_OF_REACH + len(s.ops) % 5)
    serve_until_every_speed(script, play)


def paddle_follows_the_ball(script):
    """The paddle level with the ball before every step: returns on every pass, shuttles
    that go on for hundreds of steps, and serves in the middle of play."""
    for serve in range(40):
        script.serve()
        script.play_out(limit=300 + 37 * serve,
                        before_tick=lambda m: script.paddle(level_with(m.top)))


def paddle_waits_at_the_edges_of_reach(script):
    """The paddle waits where the ball comes back, off by just inside or just outside the
    vertical reach, then the ball goes on or is lost."""
    offsets = [-20, -19, 0, 19, 20]
    turns = [0]

    def aim(m):
        if m.dx > 0 and m.left + m.dx > RIGHT_WALL:  # this step turns it at the right wall
            turned = m.copy()
            turned.tick()
            height = return_height(turned)
            if height is not None:
                script.paddle(level_with(height) + offsets[turns[0] % len(offsets)])
                turns[0] += 1
    for _ in range(30):
        script.paddle(OUT_OF_REACH)
        script.serve()
        script.play_out(limit=3000, before_tick=aim)


def shuttles_after_the_serve(script):
    """Paddle heights in and just out of the reach of the first step after a serve: the
    slow serves shuttle at once, the fast ones cannot."""
    heights = [150, 151, 170, 189, 190]
    for serve in range(60):
        script.paddle(heights[serve % len(heights)])
        script.serve()
        script.play_out(limit=40)


def returned_and_lost_in_one_step(script):
    """The paddle comes level only for the step that takes the ball past the miss line."""
    def late(m):
        if m.dx < 0 and -REACH_X < m.left + m.dx < MISS_LINE:
            script.paddle(level_with(m.top))
        elif m.paddle != OUT_OF_REACH:
            script.paddle(OUT_OF_REACH)

    def play(s):
        s.play_out(before_tick=late)
    script.paddle(OUT_OF_REACH)
    serve_until_every_speed(script, play)


def extreme_paddle_heights(script):
    """Paddle heights at the ends of 32 bits, set while idle and during play, between
    heights that return the ball."""
    for y in EXTREMES:
        script.paddle(y)
    for serve in range(20):
        script.serve()
        step = [0]

        def move(m):
            step[0] += 1
            if step[0] % 5 == 0:
                script.paddle(EXTREMES[(step[0] // 5 + serve) % len(EXTREMES)])
            elif step[0] % 5 == 3:
                script.paddle(level_with(m.top))
        script.play_out(limit=2000, before_tick=move)


GAMES = [every_speed_lost, paddle_follows_the_ball, paddle_waits_at_the_edges_of_reach,
         shuttles_after_the_serve, returned_and_lost_in_one_step, extreme_paddle_heights]


def run_library(ops):
    """The library's trace of the script, and what rally_trace said if it stopped short
    (a model gone astray may tick a rally that the library has already ended)."""
    done = subprocess.run([TRACE], input="".join(op + "\n" for op in ops), text=True,
                          capture_output=True, timeout=120)
    return done.stdout.splitlines(), "status %d: %s" % (done.returncode, done.stderr.strip())


class Coverage:
    """What the library's trace shows that the games did."""

    def __init__(self, lines):
        self.speeds = set()
        self.returns = self.shuttles = self.lost = self.returned_and_lost = 0
        self.extremes = set()
        last_returned = False
        for line in lines:
            words = line.split()
            op, numbers = words[0], [int(w) for w in words[1:]]
            if op == "serve":
                self.speeds.add((numbers[2], numbers[3]))
            if op == "paddle" and numbers[4] in EXTREMES:
                self.extremes.add(numbers[4])
            returned = op == "tick" and numbers[7] == 1
            ended = op == "tick" and numbers[8] == 1
            self.returns += returned
            self.shuttles += returned and last_returned
            self.lost += ended
            self.returned_and_lost += returned and ended
            if op != "paddle":
                last_returned = returned


class RulesModelTest(unittest.TestCase):

    def test_model_and_library_agree_step_by_step(self):
        total = []
        seen = {}
        for game in GAMES:
            with self.subTest(game=game.__name__):
                script = Script()
                game(script)
                got, status = run_library(script.ops)
                total += got
                seen[game] = Coverage(got)
                for n, (op, want, have) in enumerate(zip(script.ops, script.expected, got)):
                    if want != have:
                        self.fail("%s, operation %d (%s): the model gives\n  %s\nthe library"
                                  "\n  %s\nafter\n  %s" % (game.__name__, n + 1, op, want, have,
                                                           "\n  ".join(got[max(0, n - 3):n])))
                self.assertEqual(len(got), len(script.ops), "rally_trace stopped short, " + status)
                print("%s: %d operations agree" % (game.__name__, len(got)))
        # The games do what they are there for, as the library's own trace shows; the
        # end-to-end tests count on no ball being returned at OUT_OF_REACH.
        self.assertEqual(seen[every_speed_lost].speeds, set(SERVE_SPEEDS))
        self.assertEqual(seen[every_speed_lost].returns, 0,
                         "the library returned balls with the paddle at %d" % OUT_OF_REACH)
        seen = Coverage(total)
        self.assertEqual(seen.speeds, set(SERVE_SPEEDS))
        self.assertEqual(seen.extremes, set(EXTREMES))
        self.assertGreater(seen.returns, 1000)
        self.assertGreater(seen.shuttles, 100)
        self.assertGreater(seen.lost, 100)
        self.assertGreaterEqual(seen.returned_and_lost, 16)

    def test_a_fault_in_the_model_is_seen(self):
        """The comparison catches a model that stops before the vertical move of a lost
        ball's step, as an older copy of the rules did."""
        class Stops(Rally):
            def tick(self):
                left, dx = self.left, self.dx
                if left + dx < MISS_LINE:
                    self.left, self.running = left + dx, False
                    return False, True
                return super().tick()
        script = Script()
        script.model = Stops()
        every_speed_lost(script)
        self.assertNotEqual(run_library(script.ops)[0], script.expected)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    TRACE = sys.argv.pop(1)
    unittest.main(verbosity=2)
