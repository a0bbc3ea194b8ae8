# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The game played in the browser with real pointer events: the X11 play tests, case for
case (serve, the ball's flight and pace, the paddle following the pointer, returns, the lost
ball, left-drag capture out of the window, the other buttons, "Quitter" ending the program),
and the page's own edge: the pointer held on the court follows on outside the page's
canvas, and a right click meanwhile lets go of nothing."""

import time

import harness
import harness.web
from harness.rules import START_BALL
from tests.x11 import test_play as x11


class WebPlayTest(harness.web.WebGameTestCase, x11.PlayTest):
    # A picture of the page costs the page's own time (on two cores, pictures as fast as
    # they come halve the frames it draws): one every PICTURE_INTERVAL seconds. The pace is
    # held to the X11 bounds all the same: the timer delivers at a late wake-up every step
    # fallen due, so a page held by its drawing or by the pictures delays steps without
    # losing them.
    PICTURE_INTERVAL = 0.1

    def ball_samples(self, game, until, timeout, what):
        shot = game.shot

        def paced():
            time.sleep(max(0.0, self.next_picture - time.monotonic()))
            self.next_picture = time.monotonic() + self.PICTURE_INTERVAL
            return shot()

        self.next_picture = 0.0
        game.shot = paced
        try:
            return super().ball_samples(game, until, timeout, what)
        finally:
            del game.shot

    def test_left_drag_follows_outside_the_canvas(self):
        game = self.start()
        game.move(300, 200)
        game.wait_paddle(200)
        game.press(1)
        try:
            # Right of the canvas, level with the court: the page keeps sending the moves.
            left, _, width, _ = game.canvas()
            beside = (left + width - game.origin[0]) // game.scale + 100
            for top in (150, 250, 320):
                game.move(beside, top)
                game.wait_paddle(top)
        finally:
            game.release(1)
        # Released out there, the paddle stays; back over the court it follows again.
        game.move(beside, 100)
        game.move(*harness.STRIP_SPOT)
        game.barrier()
        self.assertEqual(game.paddle_top(), 320)
        game.move(300, 120)
        game.wait_paddle(120)
        self.assertEqual(game.ball(), START_BALL)

    def test_right_click_during_a_left_drag_keeps_the_hold(self):
        # The right button pressed and released while the left is held (the page's chorded
        # buttons): the left button holds the pointer still, out of the canvas too.
        game = self.start()
        game.move(300, 200)
        game.wait_paddle(200)
        left, _, width, _ = game.canvas()
        beside = (left + width - game.origin[0]) // game.scale + 100
        game.press(1)
        try:
            game.move(beside, 250)
            game.wait_paddle(250)
            game.press(3)
            game.release(3)
            game.move(beside, 320)
            game.wait_paddle(320)
        finally:
            game.release(1)

    # How long the game's tab stays behind another one.
    HIDDEN = 1.2

    def test_the_ball_keeps_its_pace_while_its_tab_is_hidden(self):
        # Behind another tab the page's timers wake about once a second; each wake-up brings
        # every step fallen due since the last, so the rally keeps its pace, as a covered
        # desktop window's does. A serve slow enough to fly on through the hidden span.
        game = self.start()
        last = START_BALL
        for _ in range(10):
            game.serve_unreturned()
            old = last

            def moving(samples):
                return [(t, p) for t, p in samples if p not in (START_BALL, old)]

            before = moving(self.ball_samples(game, lambda s: len(moving(s)) >= 3, 20,
                                              "the ball to move"))
            matches = x11.match_flight(before)
            if len(matches) == 1:
                _, _, path, ticks = matches[0]
                if len(path) - 1 - ticks[-1] > 100 * self.HIDDEN + 60:
                    break
            last = self.ball_samples(game, x11.lost, 60, "the ball to be lost")[-1][1]
        else:
            self.fail("no serve of ten slow enough to fly through the hidden span")

        other = self.session.new_page()
        try:
            harness.wait_for(
                lambda: game.page.evaluate("document.visibilityState") == "hidden", 10,
                "the game's tab to be hidden")
            time.sleep(self.HIDDEN)
            self.session.devtools.call("Target.activateTarget", targetId=game.page.target)
            harness.wait_for(
                lambda: game.page.evaluate("document.visibilityState") == "visible", 10,
                "the game's tab to be shown again")
        finally:
            other.close()
        after = self.ball_samples(game, lambda s: len(s) >= 3, 20, "the ball after the tab")
        matches = x11.match_flight(before + after)
        self.assertEqual(len(matches), 1, "the flight through the hidden span: %r"
                         % [p for _, p in before + after])
        ticks = matches[0][3]
        rate = (ticks[-1] - ticks[len(before) - 1]) / (after[-1][0] - before[-1][0])
        print("\n%d steps in %.2f s, the tab hidden for %.1f s: %.1f steps a second"
              % (ticks[-1] - ticks[len(before) - 1], after[-1][0] - before[-1][0],
                 self.HIDDEN, rate))
        self.assertGreater(rate, self.SLOWEST_PACE)
        self.assertLess(rate, self.FASTEST_PACE)


if __name__ == "__main__":
    harness.main()
