# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""Qt's own texts in the game's language whatever the user's: the score box's context menu,
opened with the right button under an English locale, reads in French on the screen
("Copier", "Tout sélectionner", "Augmenter", "Diminuer"), closes on Escape, and the game goes
on."""

import harness
import harness.x11
from harness import ocr, looks
from harness.layout import LANCER_BOX, SCORE_BOX

FRENCH = ["Copier", "Tout sélectionner", "Augmenter", "Diminuer"]
ENGLISH = ["Copy", "Select All", "Step up", "Step down"]
# Where the menu opens, from the pointer: room for its four lines, in logical pixels.
MENU_SIZE = (240, 110)
# A user whose desktop speaks English.
ENGLISH_USER = {"LANG": "en_US.UTF-8", "LANGUAGE": "en_US", "LC_ALL": "en_US.UTF-8"}


def on_light(colour):
    return 1 - looks.luminance(colour) / 200


class ToolkitTextsTest(harness.x11.XGameTestCase):

    def menu_area(self, game, point):
        x, y = point
        return (x, y, game.to_device(MENU_SIZE[0]), game.to_device(MENU_SIZE[1]))

    @staticmethod
    def menu_text(shot, area):
        """What the menu in the area reads: the light box of the menu, nothing round it."""
        x, y, w, h = area
        light = [(px, py) for py in range(y, y + h) for px in range(x, x + w)
                 if looks.luminance(shot.pixel(px, py)) > 230]
        if len(light) < w * h // 4:
            return ""
        left, top = min(p[0] for p in light), min(p[1] for p in light)
        right, bottom = max(p[0] for p in light), max(p[1] for p in light)
        return ocr.read_text(shot, (left, top, right - left + 1, bottom - top + 1), on_light,
                             lines=4)

    def test_score_box_menu_in_french(self):
        game = self.start(extra_env=ENGLISH_USER)
        game.focus()
        x, y, _, h = SCORE_BOX
        spot = (x + 12, y + h // 2)
        game.move(*spot)
        area = self.menu_area(game, game.screen(*spot))
        self.assertEqual(self.menu_text(game.screen_shot(), area), "", "a menu before the click")
        game.press(3)
        game.release(3)

        def menu_read():
            text = self.menu_text(game.screen_shot(), area)
            return text if all(item in text for item in FRENCH) else None

        try:
            text = harness.wait_for(menu_read, 15, "the menu to read in French")
        except AssertionError:
            shot = game.screen_shot()
            raise AssertionError("the menu reads %r" % self.menu_text(shot, area))
        for english in ENGLISH:
            self.assertNotIn(english, text)
        game.key("Escape")
        harness.wait_for(lambda: self.menu_text(game.screen_shot(), area) == "", 10,
                         "the menu to close")
        game.click_centre(LANCER_BOX)
        game.wait_flying()
        self.assertTrue(game.running())


if __name__ == "__main__":
    harness.main()
