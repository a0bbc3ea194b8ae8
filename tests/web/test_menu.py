# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The score box's context menu in the browser, which waits in an event loop of its own
(asyncify): the X11 case, read off the page under an English browser (in French, closed on
Escape, the game going on), and the rally flying on while the menu is open, the menu closed
by Escape or a click beside it, the page going on; the keys at work again as soon as the
menu has closed, with no click."""

import harness
import harness.web
from harness.rules import START_BALL
from tests.x11 import test_toolkit_texts as x11


def score_field(game, shot):
    """How many pixels of the score box's field show its aqua."""
    x, y, w, h = harness.SCORE_BOX
    return shot.find(harness.AQUA, tuple(game.to_device(v) for v in (x, y, w, h)))[1]


class WebMenuTest(harness.web.WebGameTestCase, x11.ToolkitTextsTest):

    def menu_area(self, game, point):
        # Qt's page keeps the menu inside its canvas, which lies just over the window's
        # frame: opened at the pointer near the canvas's right edge, it lies left of it, and
        # above it where there is no room below.
        x, y = point
        w, h = game.to_device(x11.MENU_SIZE[0]), game.to_device(x11.MENU_SIZE[1])
        left, top, width, height = game.canvas()
        right, bottom = left + width, top + height
        return (min(x, right - w), y if y + h <= bottom else y - h, w, h)

    def test_rally_goes_on_and_the_menu_closes(self):
        for close in ("Escape", "a click on the court"):
            with self.subTest(close=close):
                game = self.start()
                game.serve_unreturned()
                game.wait_flying()
                # The menu opens at the pointer over the score box's upper part.
                field = score_field(game, game.shot())
                game.click(560, 425, button=3)
                game.wait_shot(lambda s: score_field(game, s) < field / 2, 10,
                               "the score box's menu to show")
                first = game.ball()
                game.wait_shot(lambda s: game.ball(s) not in (None, first), 10,
                               "the ball to fly on with the menu open")
                if close == "Escape":
                    game.key("Escape")
                else:
                    game.click(300, 100)
                game.wait_shot(lambda s: score_field(game, s) >= field / 2, 10,
                               "the menu to close")
                # The page goes on: the paddle follows the pointer, Lancer serves afresh.
                game.move(300, 150)
                game.wait_paddle(150)
                game.click_centre(harness.LANCER_BOX)
                game.wait_shot(lambda s: game.ball(s) not in (None, START_BALL), 10,
                               "a new serve")
                self.assertEqual(game.errors(), [])
                game.close()

    def test_keys_right_after_the_menu_closes(self):
        game = self.start()
        game.focus()
        field = score_field(game, game.shot())
        game.click(560, 425, button=3)
        game.wait_shot(lambda s: score_field(game, s) < field / 2, 10,
                       "the score box's menu to show")
        game.key("Escape")
        game.wait_shot(lambda s: score_field(game, s) >= field / 2, 10, "the menu to close")
        game.barrier()
        self.assertEqual(game.errors(), [])


if __name__ == "__main__":
    harness.main()
