# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The keyboard on the game's page, through the browser's key events: the X11 keyboard
tests, case for case (Space and Enter press the focused button, the Tab walk, the arrow
ring with the court in it, the score box's keys change nothing); and the keys at work
again as soon as the error box has closed, with no click."""

import harness
import harness.web
from harness.web.game import NO_TIMERS
from tests.x11 import test_keyboard as x11


class WebKeyboardTest(harness.web.WebGameTestCase, x11.KeyboardTest):

    def test_keys_right_after_the_error_box(self):
        game = self.start(environment=NO_TIMERS)
        game.focus()
        # "Lancer" serves, and its timer cannot start: the error box.
        game.key("space")
        game.wait_accessibility(lambda t: t.find("alertdialog"), 20, "the error box")
        game.key("Return")
        game.wait_accessibility(lambda t: not t.find("alertdialog"), 10,
                                "the error box to close")
        game.barrier()
        self.assertTrue(game.running())


if __name__ == "__main__":
    harness.main()
