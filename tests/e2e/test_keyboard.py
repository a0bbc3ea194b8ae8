"""The keyboard on the real window: Space and Enter press the focused button, and Tab
walks the focus from "Lancer" to "Quitter" to the score box and back."""

import harness

# (keys pressed after the window gets the focus, what they lead to)
CASES = [
    (["space"], "serve"),
    (["Return"], "serve"),
    (["KP_Enter"], "serve"),
    (["Tab", "space"], "quit"),
    (["Tab", "Return"], "quit"),
    (["Tab", "Tab", "space"], "score box"),
    (["Tab", "Tab", "Tab", "space"], "serve"),
    (["shift+Tab", "space"], "score box"),
    (["shift+Tab", "shift+Tab", "Return"], "quit"),
]


class KeyboardTest(harness.GameTestCase):

    def test_keys_press_the_focused_control(self):
        for keys, outcome in CASES:
            with self.subTest(keys=" ".join(keys)):
                game = self.start()
                start = game.shot()
                zero = game.score_digits(start)
                game.focus()
                for key in keys:
                    game.key(key)
                if outcome == "serve":
                    game.wait_shot(lambda s: game.ball(s) not in (None, (0, 168)), 10,
                                   "the ball to be served")
                    self.assertTrue(game.running())
                elif outcome == "quit":
                    self.assertEqual(game.wait_exit(), 0)
                else:
                    # The score box took the focus: its text shows selected, unchanged.
                    game.wait_shot(lambda s: game.score_digits(s) != zero, 10,
                                   "the score box's text to show selected")
                    game.barrier()  # Tab on to "Lancer", after the Space was handled
                    self.assertEqual(game.ball(), (0, 168), "the Space served")
                    self.assertTrue(game.running())
                game.close()


if __name__ == "__main__":
    harness.main()
