# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""Playing the game with the real pointer: serves, the ball's flight, the paddle, returns,
pointer capture and the end of the program. The picture is the only thing watched."""

import time

import harness
import harness.x11
from harness import STRIP_SPOT
from harness.rules import (BALL_SIZE, MISS_LINE, PADDLE_SIZE, REACH_X,
                           SERVE_POINT, SERVE_SPEEDS, START_BALL, flight, level_with)

# Where the ball rests before the first serve.
BX, BY = START_BALL


def match_flight(samples):
    """The serve speeds whose flight holds every sample, in order, with its tick numbers.

    samples: [(time, (left, top))]. Returns [(dx, dy, path, ticks)].
    """
    found = []
    for dx, dy in SERVE_SPEEDS:
        path = flight((dx, dy))
        ticks, n = [], 0
        for _, pos in samples:
            while n < len(path) and path[n] != pos:
                n += 1
            if n == len(path):
                break
            ticks.append(n)
        else:
            found.append((dx, dy, path, ticks))
    return found


def lost(samples):
    """Whether the ball was lost: the same position, past the miss line, over a run of
    pictures. samples: [(time, (left, top))]."""
    last = [p for _, p in samples[-20:]]
    return len(last) == 20 and last[0][0] < MISS_LINE and len(set(last)) == 1


def slope(xs, ys):
    mx, my = sum(xs) / len(xs), sum(ys) / len(ys)
    return (sum((x - mx) * (y - my) for x, y in zip(xs, ys)) /
            sum((x - mx) ** 2 for x in xs))


class PlayTest(harness.x11.XGameTestCase):
    # The pace a rally must keep, in steps a second, around the timer's 100: far enough from
    # it that a busy machine passes, near enough that a timer at twice or half its interval
    # fails.
    SLOWEST_PACE = 60
    FASTEST_PACE = 140

    @staticmethod
    def paddle_gone(shot):
        """No part of the paddle in its column, apart from the ball resting at its start."""
        below = BY + BALL_SIZE
        column = [(0, 0, PADDLE_SIZE[0], BY),
                  (0, below, PADDLE_SIZE[0], harness.COURT_BOX[3] - below)]
        return not any(shot.find(colour, box)[0] for box in column
                       for colour in (harness.RED, harness.BLACK))

    def serve(self, game):
        game.click_centre(harness.LANCER_BOX)

    def ball_samples(self, game, until, timeout, what):
        """Pictures of the ball as fast as they come, until until(samples) holds."""
        samples = []
        deadline = time.monotonic() + timeout
        while not until(samples):
            if time.monotonic() > deadline:
                self.fail("timed out after %d s waiting for %s; last positions %r" %
                          (timeout, what, [p for _, p in samples[-5:]]))
            shot = game.shot()
            pos = game.ball(shot)
            if pos is not None:
                samples.append((shot.taken_at, pos))
        return samples

    def unreturned_rally(self, game):
        """Serves with the paddle out of reach and watches the ball until it is lost.

        Returns the samples in flight and the position where the ball stopped.
        """
        game.serve_unreturned()
        samples = self.ball_samples(game, lost, 60, "the ball to be lost")
        # Drop the pictures taken before the serve showed.
        while samples and samples[0][1] == START_BALL:
            samples.pop(0)
        final = samples[-1][1]
        flying = [s for s in samples if s[1] != final]
        return flying, final

    def test_serve_sends_the_ball_from_the_serve_point(self):
        game = self.start()
        start = game.shot()
        self.assertEqual(game.ball(start), START_BALL)
        zero = game.score_digits(start)
        self.serve(game)
        samples = self.ball_samples(
            game, lambda s: len([p for _, p in s if p != START_BALL]) >= 10, 20,
            "the ball to move")
        samples = [s for s in samples if s[1] != START_BALL]
        matches = match_flight(samples)
        self.assertTrue(matches, "no serve from %d,%d flies through %r"
                        % (SERVE_POINT + ([p for _, p in samples],)))
        # The ball leaves rightward and downward: the first picture past the serve point,
        # when within the first 30 steps, where it reaches no wall whatever its speeds.
        moved = [(pos, tick) for (_, pos), tick in zip(samples, matches[0][3]) if tick > 0]
        if moved and moved[0][1] < 30:
            (left0, top0), _ = moved[0]
            self.assertGreater(left0, SERVE_POINT[0])
            self.assertGreater(top0, SERVE_POINT[1])
        self.assertEqual(game.score_digits(), zero, "the score box no longer shows 0")

    def test_ball_moves_about_100_steps_a_second(self):
        game = self.start()
        flying, final = self.unreturned_rally(game)
        matches = match_flight(flying)
        self.assertTrue(matches, "no serve flies through %r" % [p for _, p in flying])
        times = [t for t, _ in flying]
        # Should a few pictures fit more than one serve, each must give the pace.
        for dx, dy, path, ticks in matches:
            rate = slope(times, ticks)
            print("\nserve DeltaX %d DeltaY %d: %d pictures over %.2f s, %d of %d steps seen, "
                  "%.1f steps a second" % (dx, dy, len(flying), times[-1] - times[0],
                                            len(set(ticks)), len(path) - 1, rate))
            self.assertGreater(rate, self.SLOWEST_PACE)
            self.assertLess(rate, self.FASTEST_PACE)

    def test_lost_ball_stops_at_the_left_edge(self):
        game = self.start()
        zero = game.score_digits()
        flying, final = self.unreturned_rally(game)
        matches = match_flight(flying)
        self.assertTrue(matches)
        for dx, dy, path, _ in matches:
            self.assertEqual(final, path[-1], "stopped elsewhere than a serve of %d,%d" % (dx, dy))
        self.assertIn(final[0], range(-9, MISS_LINE))
        # It stays there, the paddle still follows the pointer, the score box keeps 0.
        game.move(300, 100)
        shot = game.wait_paddle(100)
        for _ in range(30):
            self.assertEqual(game.ball(shot), final)
            shot = game.shot()
        self.assertEqual(game.score_digits(shot), zero)

    def test_return_is_counted_and_a_new_serve_clears_it(self):
        game = self.start()
        zero = game.score_digits()
        game.serve_unreturned()

        def known(samples):
            # Enough pictures to tell the serve's speeds apart.
            flying = [s for s in samples if s[1] != START_BALL]
            return len(flying) >= 10 and len(match_flight(flying)) <= 1

        samples = self.ball_samples(game, known, 20, "the serve's speeds to show")
        samples = [s for s in samples if s[1] != START_BALL]
        matches = match_flight(samples)
        self.assertEqual(len(matches), 1, "no serve flies through %r" % [p for _, p in samples])
        dx, dy, path, ticks = matches[0]
        # The first step back within the paddle's reach; the return tests the ball's top
        # from before that step's vertical move.
        turned = next(n for n in range(1, len(path)) if path[n][0] < path[n - 1][0])
        meet = next(n for n in range(turned, len(path)) if abs(path[n][0]) < REACH_X)
        self.assertGreater(meet, ticks[-1] + 5, "the ball came back too soon to aim")
        paddle = max(0, level_with(path[meet - 1][1]))
        # Move there away from the ball, then leave the court below the paddle's column.
        left = game.ball() or (300, 0)
        game.move(100 if left[0] > 300 else 500, paddle)
        game.wait_paddle(paddle)
        game.move(*STRIP_SPOT)
        shot = game.wait_shot(lambda s: game.score_digits(s) != zero, 30,
                              "the score box to count a return")
        game.save(shot, "after-a-return")
        # The ball goes back into the court instead of stopping.
        after = self.ball_samples(game, lambda s: len(s) >= 2 and s[-1][1][0] > 40, 10,
                                  "the returned ball to fly back")
        self.assertGreater(after[-1][1][0], 40)

        self.serve(game)
        game.wait_shot(lambda s: game.score_digits(s) == zero, 10,
                       "the score box to show 0 again")

    def test_paddle_follows_the_pointer_over_the_court(self):
        game = self.start()
        for x, y in [(300, 50), (300, 0), (608, 250), (100, 398), (30, 120), (300, 384)]:
            with self.subTest(x=x, y=y):
                game.move(x, y)
                game.wait_paddle(y)

    def test_paddle_drawn_over_the_ball(self):
        game = self.start()
        game.move(300, 160)
        shot = game.wait_paddle(160)
        # The paddle's column is red across the ball's rows.
        self.assertEqual(game.at(shot, 2, BY + 9), harness.RED)
        self.assertEqual(game.at(shot, 10, BY + 9), harness.YELLOW)

    def test_moves_over_the_shapes_leave_the_paddle(self):
        game = self.start()
        game.focus()
        game.move(300, 50)
        game.wait_paddle(50)
        # The ball's box at its start (its corners outside the circle too), the paddle's at 0,50.
        for what, x, y in [("ball's centre", BX + 10, BY + 10),
                           ("ball's top-left corner", BX, BY),
                           ("ball's top-right corner", BX + 19, BY),
                           ("ball's bottom-left corner", BX, BY + 19),
                           ("ball's bottom-right corner", BX + 19, BY + 19),
                           ("paddle's lower part", 2, 80), ("paddle's top edge", 4, 50)]:
            with self.subTest(what=what):
                game.move(x, y)
                game.barrier()
                self.assertEqual(game.paddle_top(), 50)

    def test_left_drag_from_the_court_drives_the_paddle_out_of_it(self):
        game = self.start()
        game.focus()
        game.move(300, 200)
        game.wait_paddle(200)
        game.press(1)
        try:
            # Above the window: the top is negative, part of the paddle still shows.
            game.move(300, -20)
            game.wait_paddle(-20)
            game.move(-40, -100)
            game.wait_shot(self.paddle_gone, 10, "the paddle to leave the court")
        finally:
            game.release(1)
        # Released outside: the paddle stays out until the pointer is over the court again.
        game.move(*STRIP_SPOT)
        game.barrier()
        self.assertTrue(self.paddle_gone(game.shot()))
        game.move(300, 120)
        game.wait_paddle(120)

    def check_drags(self, cases):
        """(what, button, press at, then move to, the paddle's top afterwards)"""
        game = self.start()
        game.focus()
        for what, button, pressed, moved, paddle in cases:
            with self.subTest(what=what):
                game.move(300, 200)
                game.wait_paddle(200)
                game.move(*pressed)
                game.press(button)
                try:
                    game.move(*moved)
                    game.barrier()
                    self.assertEqual(game.paddle_top(), paddle)
                finally:
                    game.release(button)
                # Leave through the strip, where nothing is reported.
                game.move(*STRIP_SPOT)
                game.barrier()

    def test_drags_with_other_buttons_and_from_elsewhere(self):
        self.check_drags([
            ("right button over the court", 3, (300, 200), (300, 250), 250),
            ("middle button over the court", 2, (300, 200), (300, 250), 250),
            ("left button on the background", 1, STRIP_SPOT, (300, 250), 200),
            ("left button on Lancer", 1, (20, 420), (300, 250), 200),
            ("left button on the score caption", 1, (450, 425), (300, 250), 200),
        ])

    def test_right_and_middle_buttons_capture_nothing(self):
        self.check_drags([
            ("right button, out of the window", 3, (300, 200), (300, -60), 200),
            ("middle button, out of the window", 2, (300, 200), (300, -60), 200),
        ])

    def test_left_press_on_a_shape_holds_the_paddle(self):
        self.check_drags([
            ("left button on the ball", 1, (BX + 10, BY + 10), (300, 250), 200),
            ("left button on the paddle", 1, (2, 220), (300, 250), 200),
        ])

    def test_quitter_ends_the_program(self):
        for rally in (False, True):
            with self.subTest(during_a_rally=rally):
                game = self.start()
                if rally:
                    self.serve(game)
                    game.wait_shot(lambda s: game.ball(s) not in (None, START_BALL), 10,
                                   "the ball to move")
                game.click_centre(harness.QUITTER_BOX)
                self.assertEqual(game.wait_exit(), 0)


if __name__ == "__main__":
    harness.main()
