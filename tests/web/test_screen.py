# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The game's screen on its page: the window in the middle of the page, the canvas just over
its frame; the frame's and the court's 1-pixel lines crisp at device pixel ratios that are
not whole, and again once the ratio changes; the whole window, scaled down, on a phone and
in a small browser window, and the page resized mid-rally; the window maximised and
restored by Qt's title bar, and wider by its border; "Plein écran" and Escape; and fingers:
a tap on "Lancer" serves, a finger on the court drives the paddle, out of the window too,
one on the paddle holds it, and the page neither scrolls nor zooms under them."""

import harness
import harness.web
from harness import BLUE, LANCER_BOX, QUITTER_BOX, STRIP_SPOT
from harness.rules import START_BALL
from harness.web.game import DESKTOP

# The page of a phone: its CSS pixels and device pixel ratio.
PHONE = (390, 844, 3)


def scan_lines(game):
    """Lines of device pixels across the frame's and the court's 1-pixel lines, by name: each
    from the desktop or the form's blue across Qt's frame (not through the title bar's
    gradient) and the court's bevel into the court."""
    s = game.scale
    fx, fy, fw, fh = game.frame()
    ox, oy = game.origin

    def row(y, x0, x1):
        return [(x, y) for x in range(int(x0), int(x1))]

    def column(x, y0, y1):
        return [(x, y) for y in range(int(y0), int(y1))]

    middle = oy + int(200 * s)
    return {
        "left edge": row(middle, fx - 3, ox + 3 * s),
        "right edge": row(middle, ox + 606 * s, fx + fw + 3),
        "top edge": column(ox + int(300 * s), fy - 3, fy + 4 * s - 1),
        "court's top": column(ox + int(300 * s), oy - 3 * s, oy + 3 * s),
        "court's bottom": column(ox + int(300 * s), oy + 397 * s, oy + 403 * s),
        "bottom edge": column(ox + int(STRIP_SPOT[0] * s), oy + 455 * s, fy + fh + 3),
    }


def line_colours(game, picture):
    return {name: {picture.pixel(x, y) for x, y in points}
            for name, points in scan_lines(game).items()}


class ScreenTest(harness.web.WebGameTestCase):
    SCREEN = (1280, 1024)
    # The colours across the lines at ratio 1, where no pixel of the window is resampled.
    reference = None

    def start(self, **kwargs):
        game = super().start(**kwargs)
        self.addCleanup(lambda: self.assertEqual(game.errors(), []))
        return game

    def colours_at_ratio_1(self):
        if ScreenTest.reference is None:
            game = self.start()
            ScreenTest.reference = line_colours(game, game.screen_shot())
        return ScreenTest.reference

    def assert_whole_device_pixels(self, game):
        """The canvas at a whole device pixel, and as many of the canvas's own pixels as
        device pixels: the browser shows them one for one."""
        css = game.page.evaluate("""(() => {
            const canvas = document.getElementById('screen');
            const r = canvas.getBoundingClientRect();
            return [r.x, r.y, r.width, r.height, canvas.width, canvas.height];
        })()""")
        x, y, width, height, pixels_wide, pixels_high = css
        for what, value in (("left", x), ("top", y), ("width", width), ("height", height)):
            self.assertAlmostEqual(value * game.ratio, round(value * game.ratio), 6,
                                   "the canvas's %s at ratio %s: %r" % (what, game.ratio, css))
        self.assertEqual((pixels_wide, pixels_high),
                         (round(width * game.ratio), round(height * game.ratio)), css)

    def assert_crisp(self, game, name):
        picture = game.screen_shot()
        game.save(picture, name)
        found = line_colours(game, picture)
        for line, colours in self.colours_at_ratio_1().items():
            with self.subTest(ratio=game.ratio, line=line):
                # A line blended with its neighbour shows a colour that ratio 1 has not; a
                # line lost leaves one of them out.
                self.assertEqual(found[line], colours)

    def assert_centred(self, game, slack=2):
        """The window's frame whole in the page's area, in its middle to within slack of its
        logical pixels (the step of its places on whole device pixels) either way."""
        left, right, above, below = gaps = game.gaps()
        self.assertGreaterEqual(min(gaps), 0, "the frame leaves the page: %r" % (gaps,))
        self.assertLessEqual(abs(left - right), slack * game.scale, gaps)
        self.assertLessEqual(abs(above - below), slack * game.scale, gaps)

    def assert_own_size(self, game, slack=0):
        width, height = game.device_size
        self.assertLessEqual(abs(width - 609 * game.scale), slack, game.device_size)
        self.assertLessEqual(abs(height - 457 * game.scale), slack, game.device_size)

    def test_lines_crisp_and_window_centred_at_ratios_not_whole(self):
        for ratio in (1.25, 1.5, 3):
            with self.subTest(ratio=ratio):
                game = self.start(scale=ratio)
                self.assertEqual(game.scale, ratio)
                self.assert_whole_device_pixels(game)
                # At 1.25 the places on whole device pixels are 4 window pixels apart.
                self.assert_centred(game, slack=4)
                self.assert_crisp(game, "lines-at-ratio-%s" % ratio)
                game.close()

    def test_ratio_changed_mid_game(self):
        # The page dragged to another screen, or zoomed: the canvas is laid out afresh.
        game = self.start()
        game.resize_page(*self.SCREEN, ratio=1.75)
        self.assert_whole_device_pixels(game)
        self.assert_centred(game, slack=4)
        self.assert_crisp(game, "lines-after-a-change-to-1.75")
        game.click_centre(LANCER_BOX)
        game.wait_flying()

    def test_resize_mid_rally(self):
        game = self.start()
        game.serve_unreturned()
        game.wait_flying()
        # The page smaller than the window (scaled down, whole), then large again (its own
        # size), and the window in its middle every time.
        for width, height in ((700, 500), (400, 300), self.SCREEN):
            with self.subTest(page=(width, height)):
                game.resize_page(width, height)
                self.assertEqual(game.scale < 1, (width, height) != self.SCREEN)
                self.assert_own_size(game, slack=1)
                self.assert_centred(game, slack=8)
        # Back at its size, the page shows the rally going on.
        first = game.ball()
        game.wait_shot(lambda s: game.ball(s) not in (None, first), 10, "the ball to move on")

    def test_small_browser_window_shows_the_whole_window_scaled_down(self):
        game = self.start(viewport=(480, 400))
        self.assertLess(game.scale, 1)
        self.assert_own_size(game, slack=1)
        self.assert_centred(game, slack=8)
        # The pointer where the window is drawn: "Lancer" serves.
        game.click_centre(LANCER_BOX)
        game.wait_shot(lambda s: ball_moved(game, s), 10, "the ball to fly on, whole and alone")

    def test_phone_shows_the_whole_window(self):
        width, height, ratio = PHONE
        game = self.start(scale=ratio, viewport=(width, height), mobile=True, touch=True)
        game.save(game.screen_shot(), "phone")
        self.assertLess(game.scale, ratio)
        self.assert_own_size(game, slack=1)
        self.assert_centred(game, slack=8)
        # The score box and the buttons are in the window, all of which is on the page.
        room_width, room_height = game.page_area()
        x, y, w, h = game.frame()
        self.assertLessEqual(x + w, room_width)
        self.assertLessEqual(y + h, room_height)
        # A tap on "Lancer" serves; a double tap beside the window zooms nothing.
        game.tap(LANCER_BOX[0] + LANCER_BOX[2] // 2, LANCER_BOX[1] + LANCER_BOX[3] // 2)
        game.wait_shot(lambda s: ball_moved(game, s), 10, "the ball to fly on, whole and alone")
        for _ in range(2):
            game.tap(300, 520)
        game.finger_down(300, 200)
        game.finger_move(300, -200)
        game.finger_up()
        self.assertEqual(game.page.evaluate(
            "[scrollX, scrollY, visualViewport.scale]"), [0, 0, 1])

    def test_maximised_and_restored(self):
        game = self.start()
        game.maximise()
        # The frame fills the page's area; the form grows round the court.
        self.assertEqual(game.gaps(), (0, 0, 0, 0))
        self.assertGreater(game.device_size[0], 609)
        self.assertGreater(game.device_size[1], 457)
        self.assertEqual(game.at(game.shot(), 700, 100), BLUE)
        self.assert_whole_device_pixels(game)
        # Restored in a page resized meanwhile: its own size again, in the new middle.
        game.resize_page(1000, 800)
        self.assertEqual(game.gaps(), (0, 0, 0, 0))
        game.restore()
        self.assert_own_size(game)
        self.assert_centred(game)
        game.click_centre(QUITTER_BOX)
        self.assertEqual(game.wait_exit(), 0)

    def test_border_drag_widens_the_window(self):
        game = self.start()
        before = game.frame()
        # Qt's frame: the right border, 4 pixels wide right of the client area.
        game.move(611, 200)
        game.press(1)
        try:
            for x in range(621, 712, 10):
                game.move(x, 200)
            harness.wait_for(lambda: game.page.evaluate("zabroloScreen.window.width") == 717,
                             10, "the window to follow the drag")
        finally:
            game.release(1)
        game.moved()
        after = game.frame()
        self.assertEqual(after[:2], before[:2], "the left edge moved")
        self.assertEqual(after[2:], (before[2] + 100, before[3]))
        # The canvas follows: the whole frame is drawn, the desktop beside it.
        picture = game.screen_shot()
        x, y, width, height = after
        self.assertNotEqual(picture.pixel(x + width - 1, y + 100), DESKTOP)
        self.assertEqual(picture.pixel(x + width, y + 100), DESKTOP)
        left, _, canvas_width, _ = game.canvas()
        self.assertEqual((left, left + canvas_width), (x, x + width))
        game.move(300, 150)
        game.wait_paddle(150)

    def test_full_screen_and_escape(self):
        # Headless Chromium grants the page full screen, but has no display to give it: the
        # page keeps its size, and what is seen is the page's part, the controls gone and
        # the window maximised over all of the page, and put back on Escape.
        for before in ("normal", "maximised"):
            with self.subTest(before=before):
                game = self.start()
                if before == "maximised":
                    game.maximise()
                own = game.frame()
                game.click_element("full-screen")
                harness.wait_for(lambda: game.page.evaluate("!!document.fullscreenElement"),
                                 10, "the page to go full screen")
                game.moved()
                self.assertEqual(game.frame(), (0, 0, *game.page_area()))
                self.assertEqual(game.page_area(), tuple(
                    int(v * game.ratio) for v in self.SCREEN))
                # The keys are the game's again.
                self.assertTrue(game.page.evaluate(
                    "document.activeElement === document.getElementById('screen')"))
                game.key("Escape")
                harness.wait_for(lambda: game.page.evaluate("!document.fullscreenElement"),
                                 10, "the page to leave full screen")
                game.moved()
                self.assertEqual(game.frame(), own)
                game.close()

    def test_fingers_play(self):
        game = self.start(touch=True)
        game.focus()
        game.move(300, 200)
        game.wait_paddle(200)
        # A finger on the paddle holds it: the paddle stays until the finger lifts.
        game.finger_down(2, 220)
        game.finger_move(300, 300)
        game.finger_up()
        game.move(*STRIP_SPOT)
        game.barrier()
        self.assertEqual(game.paddle_top(), 200)
        # One on the court drives it, and out of the window below, where it lifts.
        for finger in (1, 2):
            game.finger_down(300, 120, finger)
            game.wait_paddle(120)
            game.finger_move(300, 330, finger)
            game.wait_paddle(330)
            game.finger_move(300, 700, finger)
            game.wait_shot(lambda s: game.paddle_top(s) is None, 10,
                           "the paddle to leave the court")
            game.finger_up(finger)
        # The lift was seen: a tap serves.
        game.tap(LANCER_BOX[0] + LANCER_BOX[2] // 2, LANCER_BOX[1] + LANCER_BOX[3] // 2)
        game.wait_flying()
        self.assertEqual(game.page.evaluate("""[scrollX, scrollY,
            getComputedStyle(document.getElementById('screen')).touchAction,
            getComputedStyle(document.body).touchAction]"""), [0, 0, "none", "none"])


def ball_moved(game, shot):
    """Whether the ball, seen whole and alone (no trace of it left on its way), is well on
    from its start, read at a scale that is not whole to within a pixel."""
    place = game.ball(shot)
    return place is not None and max(abs(place[0] - START_BALL[0]),
                                     abs(place[1] - START_BALL[1])) > 150


class SmallPageTest(harness.web.WebGameTestCase):
    SCREEN = (800, 600)

    def test_window_kept_whole_in_view(self):
        # The frame, 617 x 487, has room in the 800 x 600 page at its own size: in its
        # middle, above the page's controls.
        game = self.start()
        self.assertEqual(game.scale, 1)
        self.assertEqual(game.device_size, (609, 457))
        left, right, above, below = game.gaps()
        self.assertLessEqual(abs(left - right), 1)
        self.assertLessEqual(abs(above - below), 1)
        game.click_centre(harness.QUITTER_BOX)
        self.assertEqual(game.wait_exit(), 0)


if __name__ == "__main__":
    harness.main()
