# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The open door on "Quitter", shot on the real window and compared pixel by pixel with
the picture it is drawn from: every pixel of the door in its own colour, and none of the
picture's transparent colour anywhere on the button."""

import os

import harness
import harness.x11
from harness import QUITTER_BOX

PICTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir,
                       "widgets", "resources", "door.xpm")


def read_xpm(path):
    """The rows of an XPM picture as lists of RGB triples, and its transparent colour
    (the bottom-left pixel's, as the button takes it)."""
    with open(path) as f:
        strings = [line.split('"')[1] for line in f if line.count('"') >= 2]
    width, height, colours, chars = (int(v) for v in strings[0].split()[:4])
    palette = {}
    for entry in strings[1:1 + colours]:
        key, rest = entry[:chars], entry[chars:].split()
        value = rest[rest.index("c") + 1]
        palette[key] = tuple(int(value[i:i + 2], 16) for i in (1, 3, 5))
    rows = [[palette[row[i:i + chars]] for i in range(0, width * chars, chars)]
            for row in strings[1 + colours:1 + colours + height]]
    return rows, rows[-1][0]


class DoorPictureTest(harness.x11.XGameTestCase):

    def setUp(self):
        super().setUp()
        self.door, self.transparent = read_xpm(PICTURE)

    def find_door(self, pixels):
        """Where the door's opaque pixels all show in their own colours, as (x, y) in the
        button, or None."""
        height, width = len(self.door), len(self.door[0])
        opaque = [(x, y, colour) for y, row in enumerate(self.door)
                  for x, colour in enumerate(row) if colour != self.transparent]
        for top in range(len(pixels) - height + 1):
            for left in range(len(pixels[0]) - width + 1):
                if all(pixels[top + y][left + x] == colour for x, y, colour in opaque):
                    return left, top
        return None

    def test_the_door_is_drawn_and_its_background_is_not(self):
        game = self.start()
        shot = game.shot()
        game.save(shot, "door_picture")
        x0, y0, w, h = QUITTER_BOX
        pixels = []
        for y in range(y0, y0 + h):
            row = shot.rgb_row(y, x0, x0 + w)
            pixels.append([tuple(row[i:i + 3]) for i in range(0, len(row), 3)])

        spilt = sum(row.count(self.transparent) for row in pixels)
        self.assertEqual(spilt, 0, "%d pixels of the picture's transparent colour %r show on "
                         "\"Quitter\"" % (spilt, self.transparent))
        found = self.find_door(pixels)
        self.assertIsNotNone(found, "the door is not drawn on \"Quitter\"")
        left, top = found
        # Left of the caption, centred from top to bottom.
        self.assertLess(left, w // 2)
        self.assertIn(top, ((h - len(self.door)) // 2, (h - len(self.door) + 1) // 2))
        # Where the picture is transparent, the button shows through: its own face, as
        # just left of the picture on the same row.
        for y, row in enumerate(self.door):
            face = pixels[top + y][left - 1]
            for x, colour in enumerate(row):
                if colour == self.transparent:
                    self.assertEqual(pixels[top + y][left + x], face,
                                     "at %d,%d of the door" % (x, y))


if __name__ == "__main__":
    harness.main()
