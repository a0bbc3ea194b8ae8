"""The score box's context menu in the browser, which waits in an event loop of its own:
opened by the right button on the score box, in French (Qt's own texts built in), the rally
going on while it is open, and closed by Escape or a click beside it, the page going on."""

import os

from PIL import Image, ImageDraw, ImageFont

import harness
from harness.rules import START_BALL

FONTS = os.environ.get("ZABROLO_LIBERATION_DIR", "/usr/share/fonts/truetype/liberation")
# The menu's items, in French and in Qt's own English; the window's font (8 points) draws
# them.
FRENCH = ["Copier", "Tout sélectionner", "Augmenter", "Diminuer"]
ENGLISH = ["Copy", "Select All", "Step up", "Step down"]
MENU_FONT_PIXELS = 8 * 96 / 72


def ink_width(text):
    """How wide the text's ink is in Liberation Sans at the menu's size, in pixels."""
    widths = []
    for size in (int(MENU_FONT_PIXELS), int(MENU_FONT_PIXELS) + 1):
        font = ImageFont.truetype(os.path.join(FONTS, "LiberationSans-Regular.ttf"), size)
        image = Image.new("L", (200, 30), 0)
        ImageDraw.Draw(image).text((4, 4), text, font=font, fill=255)
        box = image.point(lambda v: 255 if v >= 128 else 0).getbbox()
        widths.append(box[2] - box[0])
    return sum(widths) / len(widths)


def menu_box(shot, seed):
    """The box (x0, y0, x1, y1, exclusive) of the menu's background round the picture's
    point seed, a point of the menu's face: every pixel of that colour joined to it."""
    face = shot.pixel(*seed)
    seen, todo = {seed}, [seed]
    while todo:
        x, y = todo.pop()
        for near in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if near not in seen and 0 <= near[0] < shot.width and 0 <= near[1] < shot.height \
                    and shot.pixel(*near) == face:
                seen.add(near)
                todo.append(near)
    xs, ys = [x for x, _ in seen], [y for _, y in seen]
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def item_widths(shot, box):
    """The ink width of each item's text in the menu, top to bottom: the first run of dark
    columns in each band of dark rows at least 5 pixels high."""
    x0, y0, x1, y1 = box

    def dark(x, y):
        return sum(shot.pixel(x, y)) < 300

    rows = [y for y in range(y0, y1) if any(dark(x, y) for x in range(x0 + 4, x1 - 4))]
    bands, widths = [], []
    for y in rows:
        if bands and y - bands[-1][1] <= 2:
            bands[-1][1] = y
        else:
            bands.append([y, y])
    for top, bottom in bands:
        if bottom - top < 4:
            continue
        columns = [x for x in range(x0 + 4, x1 - 4)
                   if any(dark(x, y) for y in range(top, bottom + 1))]
        first = columns[0]
        last = first
        for x in columns[1:]:
            if x - last > 8:
                break
            last = x
        widths.append(last - first + 1)
    return widths


def score_field(game, shot):
    """How many pixels of the score box's field show its aqua."""
    x, y, w, h = harness.SCORE_BOX
    return shot.find(harness.AQUA, (game.d(x), game.d(y), game.d(w), game.d(h)))[1]




class MenuTest(harness.WebGameTestCase):

    def open_menu(self, game):
        """Opens the menu with the right button on the score box; returns a function that
        tells from a picture whether the menu covers the score box, which Qt opens it over
        (at the pointer, kept inside the page's canvas)."""
        field = score_field(game, game.shot())

        def covered(shot):
            return score_field(game, shot) < field / 2

        game.click(560, 425, button=3)
        game.wait_shot(covered, 10, "the score box's menu to show")
        return covered

    def test_menu_in_french(self):
        game = self.start()
        self.open_menu(game)
        shot = game.page_shot()
        game.save(shot, "score-box-menu")
        # A point of the menu's face over the score box, above its first item's text.
        x, y, w, _ = harness.SCORE_BOX
        box = menu_box(shot, (game.origin[0] + game.d(x + w // 2), game.origin[1] + game.d(y + 2)))
        widths = item_widths(shot, box)
        self.assertEqual(len(widths), len(FRENCH), "items: %r in %r" % (widths, box))
        french = [ink_width(text) for text in FRENCH]
        english = [ink_width(text) for text in ENGLISH]
        off_french = sum(abs(w - f) for w, f in zip(widths, french))
        off_english = sum(abs(w - e) for w, e in zip(widths, english))
        self.assertLess(off_french, off_english,
                        "items %r: French would be %r, English %r" % (widths, french, english))

    def test_rally_goes_on_and_the_menu_closes(self):
        for close in ("Escape", "a click on the court"):
            with self.subTest(close=close):
                game = self.start()
                game.serve_unreturned()
                game.wait_flying()
                covered = self.open_menu(game)
                # The ball flies on under the open menu.
                first = game.ball()
                game.wait_shot(lambda s: game.ball(s) not in (None, first), 10,
                               "the ball to fly on with the menu open")
                if close == "Escape":
                    game.key("Escape")
                else:
                    game.click(300, 100)
                game.wait_shot(lambda s: not covered(s), 10, "the menu to close")
                # The page goes on: the paddle follows the pointer, Lancer serves afresh.
                game.move(300, 150)
                game.wait_paddle(150)
                game.click_centre(harness.LANCER_BOX)
                game.wait_shot(lambda s: game.ball(s) not in (None, START_BALL), 10,
                               "a new serve")
                self.assertEqual(game.errors(), [])
                game.close()


if __name__ == "__main__":
    harness.main()
