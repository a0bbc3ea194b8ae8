# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The window at start, shot under a real X server and checked pixel by pixel.

The same checks run at the designed size and at QT_SCALE_FACTOR=2, where every logical
pixel must cover 2 x 2 device pixels of the same colour.
"""

import harness
import harness.x11
from harness import AQUA, BLACK, BLUE, COURT, RED, YELLOW, looks
from harness.rules import BALL_SIZE, START_BALL, START_PADDLE

# Blue background below and right of the court, around the controls (x, y, w, h).
BLUE_AREAS = [
    ("left of Lancer", (0, 400, 16, 57)),
    ("above the buttons", (0, 400, 544, 16)),
    ("below the buttons", (0, 441, 544, 16)),
    ("between Lancer and Quitter", (91, 400, 165, 57)),
    ("between Quitter and the label", (345, 400, 95, 57)),
    ("between the label and the score box", (523, 400, 21, 57)),
    ("right of the score box", (593, 400, 16, 57)),
    ("below the score box", (544, 445, 49, 12)),
]

# Points on the bevel, clear of the ball and the paddle: (edge, x, y, darker than the court).
BEVEL_POINTS = [
    ("top", 10, 0, True), ("top", 300, 0, True), ("top", 600, 0, True),
    ("left", 0, 10, True), ("left", 0, 100, True), ("left", 0, 300, True),
    ("bottom", 10, 399, False), ("bottom", 300, 399, False), ("bottom", 600, 399, False),
    ("right", 608, 10, False), ("right", 608, 200, False), ("right", 608, 390, False),
]

# Exact colours of single pixels: the ball and the paddle where they start.
BY = START_BALL[1]
PY = START_PADDLE

POINTS = [
    ("ball's outline, top", 9, BY, BLACK), ("ball's outline, top", 10, BY, BLACK),
    ("ball's outline, bottom", 9, BY + 19, BLACK), ("ball's outline, bottom", 10, BY + 19, BLACK),
    ("ball's outline, left", 0, BY + 9, BLACK), ("ball's outline, left", 0, BY + 10, BLACK),
    ("ball's outline, right", 19, BY + 9, BLACK), ("ball's outline, right", 19, BY + 10, BLACK),
    ("ball's box corner", 1, BY + 1, COURT), ("ball's box corner", 18, BY + 1, COURT),
    ("ball's box corner", 1, BY + 18, COURT), ("ball's box corner", 18, BY + 18, COURT),
    ("ball's box corner", 19, BY, COURT), ("ball's box corner", 19, BY + 19, COURT),
    ("court right of the ball", 20, BY + 9, COURT), ("court above the ball", 10, BY - 1, COURT),
    ("court below the ball", 10, BY + 20, COURT),
    ("court right of the paddle", 5, PY + 14, COURT), ("court above the paddle", 2, PY - 1, COURT),
    ("court below the paddle", 2, PY + 40, COURT),
]

# Areas of one colour (x, y, w, h).
AREAS = [
    ("court right of the shapes", (20, 1, 588, 398), COURT),
    ("court above the ball", (1, 1, 19, BY - 1), COURT),
    ("court between ball and paddle", (1, BY + 20, 19, PY - BY - 20), COURT),
    ("court below the paddle", (1, PY + 40, 19, 399 - PY - 40), COURT),
    ("ball's inside", (4, BY + 4, 12, 12), YELLOW),
    ("paddle's inside", (1, PY + 1, 3, 38), RED),
    ("paddle's outline, left", (0, PY, 1, 40), BLACK),
    ("paddle's outline, right", (4, PY, 1, 40), BLACK),
    ("paddle's outline, top", (0, PY, 5, 1), BLACK),
    ("paddle's outline, bottom", (0, PY + 39, 5, 1), BLACK),
]


class WindowLookTest(harness.x11.XGameTestCase):
    SCREEN = (2000, 1500)  # room for the window at twice its size

    def check_all(self, game, shot, box, colour, what):
        x, y, w, h = box
        device = (game.to_device(x), game.to_device(y), game.to_device(w), game.to_device(h))
        _, count = shot.find(colour, device)
        self.assertEqual(count, device[2] * device[3],
                         "%s %r is not all %r" % (what, box, colour))

    def check_point(self, game, shot, x, y, colour, what):
        # Every device pixel of the logical pixel.
        for dy in range(game.scale):
            for dx in range(game.scale):
                got = shot.pixel(game.to_device(x) + dx, game.to_device(y) + dy)
                self.assertEqual(got, colour, "%s at %d,%d" % (what, x, y))

    def check_control(self, game, shot, box, name, inset=0):
        """A control fills its box: its edges are not blue, the pixels around it are.

        With an inset, the style may leave that many pixels of each side unpainted.
        """
        x, y, w, h = box
        for px, py in ((x + inset, y + h // 2), (x + w - 1 - inset, y + h // 2),
                       (x + w // 2, y + inset), (x + w // 2, y + h - 1 - inset)):
            self.assertNotEqual(game.at(shot, px, py), BLUE,
                                "%s's edge at %d,%d" % (name, px, py))
        for px, py in ((x - 1, y + h // 2), (x + w, y + h // 2), (x + w // 2, y - 1),
                       (x + w // 2, y + h)):
            self.assertEqual(game.at(shot, px, py), BLUE,
                             "outside %s at %d,%d" % (name, px, py))

    def check_caption(self, game, shot, box, name):
        x, y, w, h = box
        inner = tuple(game.to_device(v) for v in (x + 4, y + 4, w - 8, h - 8))
        dark = sum(1 for py in range(inner[1], inner[1] + inner[3])
                   for px in range(inner[0], inner[0] + inner[2])
                   if sum(shot.pixel(px, py)) < 200)
        self.assertGreater(dark, 20 * game.scale * game.scale, "%s shows no caption" % name)

    shots = {}

    def window(self, scale):
        """The program's window at start at this scale, and its picture (taken once)."""
        if scale not in self.shots:
            game = self.new_game(scale=scale)
            shot = game.shot()
            game.close()
            print("\nscreenshot at scale %d: %s" % (scale, game.save(shot, "start-scale-%d" % scale)))
            type(self).shots[scale] = (game, shot)
        return self.shots[scale]

    def check_parts(self, scale, *parts):
        game, shot = self.window(scale)
        for part in parts:
            with self.subTest(scale=scale, part=part):
                getattr(self, "check_" + part.replace(" ", "_"))(game, shot)

    def test_window_at_start(self):
        for scale in (1, 2):
            self.check_parts(scale, "placement", "court and strip", "buttons", "label",
                             "score box", "captions")

    def test_ball_and_paddle(self):
        self.check_parts(1, "shapes")

    def test_ball_and_paddle_at_twice_the_size(self):
        self.check_parts(2, "shapes")

    def test_court_bevel(self):
        for scale in (1, 2):
            self.check_parts(scale, "bevel")

    def check_placement(self, game, shot):
        s = game.scale
        self.assertEqual(game.origin, (288 * s, 236 * s))
        self.assertEqual(game.device_size, (609 * s, 457 * s))

    def check_court_and_strip(self, game, shot):
        for what, box, colour in AREAS:
            if colour == COURT:
                self.check_all(game, shot, box, colour, what)
        for what, box in BLUE_AREAS:
            self.check_all(game, shot, box, BLUE, "blue " + what)

    def check_shapes(self, game, shot):
        for what, box, colour in AREAS:
            if colour != COURT:
                self.check_all(game, shot, box, colour, what)
        for what, x, y, colour in POINTS:
            self.check_point(game, shot, x, y, colour, what)

    def check_bevel(self, game, shot):
        for edge, x, y, darker in BEVEL_POINTS:
            got = sum(game.at(shot, x, y))
            if darker:
                self.assertLess(got, sum(COURT), "bevel's %s edge at %d,%d" % (edge, x, y))
            else:
                self.assertGreater(got, sum(COURT), "bevel's %s edge at %d,%d" % (edge, x, y))
        # Each edge is one colour along its length.
        for edge, points in (("top", [(x, 0) for x in range(2, 607)]),
                             ("bottom", [(x, 399) for x in range(2, 607)]),
                             ("right", [(608, y) for y in range(2, 398)])):
            colours = {game.at(shot, x, y) for x, y in points}
            self.assertEqual(len(colours), 1, "bevel's %s edge: %r" % (edge, colours))

    def check_buttons(self, game, shot):
        for box, name in ((harness.LANCER_BOX, "Lancer"), (harness.QUITTER_BOX, "Quitter")):
            self.check_control(game, shot, box, name)
            self.check_caption(game, shot, box, name)

    def check_label(self, game, shot):
        # "Ton score:" in aqua, starting at the label's left edge.
        found, count = game.logical_box(shot, AQUA, harness.LABEL_BOX)
        self.assertIsNotNone(found, "no aqua caption in the label")
        self.assertLessEqual(found[0], 443)
        self.assertGreater(count, 60 * game.scale * game.scale)
        self.assertGreater(found[2] - found[0], 55, "caption too narrow: %r" % (found,))

    def check_captions(self, game, shot):
        # Each caption read off the picture as a person reads it: whole, in its font.
        self.assertEqual(looks.caption_faults(game, shot), [])

    def check_score_box(self, game, shot):
        # Aqua field, a red "0" left of the arrows.
        # The style draws the field's frame one pixel inside its box.
        self.check_control(game, shot, harness.SCORE_BOX, "the score box", inset=1)
        for x, y in ((548, 410), (548, 440), (570, 410), (570, 440)):
            self.check_point(game, shot, x, y, AQUA, "score box's field")
        digits, count = game.logical_box(shot, RED, harness.SCORE_BOX)
        self.assertIsNotNone(digits, "no red digits in the score box")
        x0, y0, x1, y1 = digits
        self.assertTrue(545 <= x0 <= 555 and 8 <= x1 - x0 <= 16 and 13 <= y1 - y0 <= 20,
                        "a single \"0\" expected: %r" % (digits,))
        # The digit "0" has a hole: its centre shows the field.
        self.check_point(game, shot, (x0 + x1) // 2, (y0 + y1) // 2, AQUA, "inside the \"0\"")

    def test_twice_the_size(self):
        """Outside texts and the ball's curve, the scaled picture is the plain one doubled."""
        _, one = self.window(1)
        _, two = self.window(2)
        text_areas = [harness.LANCER_BOX, harness.QUITTER_BOX, harness.LABEL_BOX,
                      harness.SCORE_BOX, START_BALL + (BALL_SIZE, BALL_SIZE)]

        def in_text(x, y):
            return any(bx <= x < bx + bw and by <= y < by + bh for bx, by, bw, bh in text_areas)

        wrong = []
        for y in range(457):
            row = one.rgb_row(y)
            doubled = bytearray(2 * len(row))
            for i in range(3):
                doubled[i::6] = row[i::3]
                doubled[i + 3::6] = row[i::3]
            for dy in (0, 1):
                if two.rgb_row(2 * y + dy) == doubled:
                    continue
                for x in range(609):
                    if in_text(x, y):
                        continue
                    want = one.pixel(x, y)
                    got = [two.pixel(2 * x + dx, 2 * y + dy) for dx in (0, 1)]
                    if got != [want, want]:
                        wrong.append((x, 2 * y + dy, want, got))
        self.assertEqual(wrong[:10], [], "%d logical pixels differ" % len(wrong))


if __name__ == "__main__":
    harness.main()
