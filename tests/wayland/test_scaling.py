# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The window at QT_SCALE_FACTOR 2 and 1.5 on a Wayland desktop: the same picture scaled,
and no trails: in every picture of a rally, with the paddle moving, the court holds nothing
but its colour, its bevel, the ball and the paddle."""

import math
import time

import harness
import harness.wayland
from harness import COURT
from harness.rules import START_BALL, START_BALL_BOX, START_PADDLE, START_PADDLE_BOX

# Areas where the scaled picture may differ from the plain one, pixel for pixel: the texts
# and the drawn shapes (x, y, w, h).
DRAWN = [harness.LANCER_BOX, harness.QUITTER_BOX, harness.LABEL_BOX, harness.SCORE_BOX,
         START_BALL_BOX, START_PADDLE_BOX]
# How long each rally is watched.
RALLY_S = 3.0


class ScalingTest(harness.wayland.WaylandGameTestCase):
    SCREEN = (2000, 1500)  # room for the window at twice its size

    def test_one_and_a_half_times_the_size(self):
        plain = self.start()
        one = plain.shot()
        plain.close()
        game = self.start(scale=1.5)
        big = game.shot()
        game.save(big, "wayland-start-scale-1.5")
        self.assertEqual(game.device_size, (math.ceil(609 * 1.5), math.ceil(457 * 1.5)))
        self.assertEqual(game.ball(big), START_BALL)
        self.assertEqual(game.paddle_top(big), START_PADDLE)

        def uniform(x, y):
            """The logical pixel and its eight neighbours have one colour."""
            colour = one.pixel(x, y)
            return all(one.pixel(x + dx, y + dy) == colour
                       for dx in (-1, 0, 1) for dy in (-1, 0, 1))

        wrong = []
        for y in range(1, 456):
            for x in range(1, 608):
                if any(bx - 1 <= x <= bx + bw and by - 1 <= y <= by + bh
                       for bx, by, bw, bh in DRAWN) or not uniform(x, y):
                    continue
                want = one.pixel(x, y)
                # Every device pixel that lies wholly inside the logical one.
                for py in range(math.ceil(y * 1.5), math.floor((y + 1) * 1.5)):
                    for px in range(math.ceil(x * 1.5), math.floor((x + 1) * 1.5)):
                        if big.pixel(px, py) != want:
                            wrong.append((x, y, want, big.pixel(px, py)))
        self.assertEqual(wrong[:10], [], "%d device pixels differ" % len(wrong))

    def court_leftovers(self, game, shot, ball, paddle):
        """Device pixels of the court that show something other than its colour, outside
        the bevel, the ball's box and the paddle's box."""
        s = game.scale
        width, height = math.ceil(609 * s), math.ceil(400 * s)
        edge = math.ceil(s) + 1
        allowed = []
        if ball is not None:
            allowed.append((math.floor(ball[0] * s) - 1, math.floor(ball[1] * s) - 1,
                            math.ceil((ball[0] + 20) * s) + 1, math.ceil((ball[1] + 20) * s) + 1))
        if paddle is not None:
            allowed.append((0, math.floor(paddle * s) - 1, math.ceil(5 * s) + 1,
                            math.ceil((paddle + 40) * s) + 1))
        court = bytes(COURT) + b"\0"
        found = []
        for y in range(edge, height - edge):
            cuts = sorted((x0, x1) for x0, y0, x1, y1 in allowed if y0 <= y < y1)
            x = edge
            for x0, x1 in cuts + [(width - edge, width - edge)]:
                x0 = max(x, x0)
                row = shot.data[y * shot.stride + 4 * x:y * shot.stride + 4 * x0]
                if row != court * (x0 - x):
                    found.extend((x + i // 4, y) for i in range(0, len(row), 4)
                                 if row[i:i + 4] != court)
                x = max(x, x1)
        return found

    def test_no_trails(self):
        for scale in (1, 1.5, 2):
            with self.subTest(scale=scale):
                game = self.start(scale=scale)
                game.move(300, 300)
                game.wait_paddle(300)
                game.click_centre(harness.LANCER_BOX)
                heights = [100, 150, 200, 250, 300, 350, 384, 0, 50]
                shots = 0
                deadline = time.monotonic() + RALLY_S
                while time.monotonic() < deadline:
                    game.move(300, heights[shots % len(heights)])
                    shot = game.shot()
                    ball, paddle = game.ball(shot), game.paddle_top(shot)
                    self.assertIsNotNone(ball, "no single ball in the court")
                    leftovers = self.court_leftovers(game, shot, ball, paddle)
                    if leftovers:
                        game.save(shot, "wayland-trail-scale-%s" % scale)
                    self.assertEqual(leftovers[:10], [],
                                     "%d pixels left over at scale %s, ball %r, paddle %r" %
                                     (len(leftovers), scale, ball, paddle))
                    shots += 1
                print("\nscale %s: %d pictures of the rally, no trail" % (scale, shots))
                game.close()


if __name__ == "__main__":
    harness.main()
