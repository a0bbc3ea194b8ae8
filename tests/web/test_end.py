# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The end of the game in the browser: "Quitter" and the frame's close box, idle and in a
rally, end the program for real (no timer of it runs again, and the page spends no time on
an unseen rally), the page says in French that the game has ended, and "Rejouer" starts a
new one."""

import time

import harness
import harness.web
from harness.rules import MISS_LINE, START_BALL
from harness.web.game import page_running

# The close box at the right end of Qt's title bar, above the client area's right edge.
CLOSE_BOX = (599, -13)


class EndTest(harness.web.WebGameTestCase):

    def busy(self, game, seconds=1.0):
        """The page's timer callbacks and script time over the next seconds."""
        timers, script = game.watch("timers"), game.page.metrics()["ScriptDuration"]
        time.sleep(seconds)
        return game.watch("timers") - timers, game.page.metrics()["ScriptDuration"] - script

    def check_ended(self, game, rally_cost):
        self.assertEqual(game.wait_exit(), 0)
        self.assertEqual(game.message(), "La partie est terminée.")
        self.assertTrue(game.page.evaluate("!document.getElementById('again').hidden"))
        # Qt keeps one timeout of the page for all its timers: the one already set when the
        # program ended may still come (and find nothing to run), no other.
        timers, script = self.busy(game, 2.0)
        self.assertLessEqual(timers, 1, "the program's timers run on after its end")
        self.assertLess(script / 2, rally_cost / 10,
                        "the page spends %.3f s a second after the end, %.3f s in a rally"
                        % (script / 2, rally_cost))
        self.assertEqual(game.errors(), [])

    def test_quitter_and_the_close_box_end_the_program(self):
        for closer, where in (("Quitter", None), ("the close box", CLOSE_BOX)):
            for rally in (False, True):
                with self.subTest(closer=closer, during_a_rally=rally):
                    game = self.start()
                    game.serve_unreturned()
                    game.wait_flying()
                    _, rally_cost = self.busy(game)
                    if not rally:
                        game.wait_shot(lambda s: (game.ball(s) or (0,))[0] < MISS_LINE, 30,
                                       "the ball to be lost")
                    if where:
                        game.click(*where)
                    else:
                        game.click_centre(harness.QUITTER_BOX)
                    self.check_ended(game, rally_cost)
                    game.close()

    def test_play_again(self):
        game = self.start()
        game.click_centre(harness.QUITTER_BOX)
        self.assertEqual(game.wait_exit(), 0)
        game.page.mark()
        game.page.evaluate("document.getElementById('again').click()")
        harness.wait_for(lambda: game.page.reloaded() and page_running(game.page), 20,
                         "the page to start a new game")
        game.process.returncode = None
        game.wait_painted()
        self.assertEqual(game.ball(), START_BALL)
        game.click_centre(harness.LANCER_BOX)
        game.wait_flying()
        self.assertEqual(game.errors(), [])


if __name__ == "__main__":
    harness.main()
