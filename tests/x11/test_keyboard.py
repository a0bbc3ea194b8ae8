# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The keyboard on the real window: Space and Enter press the focused button, Tab walks the
focus from "Lancer" to "Quitter" to the score box and back, the arrow keys walk it round
"Lancer", "Quitter", the court and the score box, and typing in the score box changes
nothing."""

import harness
import harness.x11
from harness.rules import START_BALL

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
    # The arrow ring: Right and Down to the next, Left and Up to the previous, the court
    # included, where Space and Enter do nothing; once in the score box they stay there.
    (["Right", "space"], "quit"),
    (["Down", "Return"], "quit"),
    (["Right", "Right", "space"], "nothing"),
    (["Down", "Down", "Return"], "nothing"),
    (["Right", "Right", "Up", "space"], "quit"),
    (["Down", "Down", "Left", "Left", "Return"], "serve"),
    (["Right", "Right", "Right", "space"], "score box"),
    (["Left", "space"], "score box"),
    (["Up", "Up", "Down", "Down", "Return"], "score box"),
    # Typing in the score box changes nothing.
    (["Tab", "Tab", "7", "a", "minus", "Up", "Return", "BackSpace", "Delete"], "score box"),
]


class KeyboardTest(harness.x11.XGameTestCase):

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
                    game.wait_shot(lambda s: game.ball(s) not in (None, START_BALL), 10,
                                   "the ball to be served")
                    self.assertTrue(game.running())
                elif outcome == "quit":
                    self.assertEqual(game.wait_exit(), 0)
                elif outcome == "score box":
                    # The score box took the focus: its text shows selected, unchanged.
                    game.wait_shot(lambda s: game.score_digits(s) != zero, 10,
                                   "the score box's text to show selected")
                    game.barrier()  # Tab on to "Lancer", after the keys were handled
                    self.assertEqual(game.ball(), START_BALL, "the Space served")
                    self.assertEqual(game.score_digits(), zero, "the score box changed")
                    self.assertTrue(game.running())
                else:
                    # The court has the focus and shows no mark of it.
                    game.barrier()
                    self.assertEqual(game.ball(), START_BALL, "a key served from the court")
                    self.assertTrue(game.running())
                game.close()


if __name__ == "__main__":
    harness.main()
