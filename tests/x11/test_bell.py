# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The score box's beep on X11: the X bell, rung once for each beeping key or arrow click
and never for a digit, watched through XKB's bell notifications."""

import harness
import harness.x11
from harness import looks
from harness.x11.bell import BellWatch

# (what is done in the focused score box, how many bells it rings)
CASES = [
    (["Up"], 1),
    (["Down"], 1),
    (["a"], 1),
    (["Return"], 1),
    (["KP_Enter"], 1),
    (["x", "Up", "Down"], 3),
    (["5"], 0),
    (["0", "9"], 0),
    (["minus"], 0),
    (["plus"], 0),
    (["BackSpace", "Left", "Right", "Home", "End"], 0),
    ("click the up arrow", 1),
    ("click the down arrow", 1),
]


def wait_keyboard(game):
    """Waits for a fresh game's window to show that it has the keyboard: keys sent before
    can be lost on a loaded machine. "Lancer", which takes the focus first, wears the
    heavier frame."""
    game.wait_shot(lambda shot: not looks.focus_frame_faults(game, shot, "Lancer"), 10,
                   "the focus on \"Lancer\"")


class BellTest(harness.x11.XGameTestCase):

    def watch_bells(self):
        """A function that gives the times of the bells rung from now on."""
        watch = BellWatch(self.session)
        self.addCleanup(watch.close)
        return watch

    def score_box_focused(self):
        game = self.start()
        game.focus()
        self.wait_keyboard(game)
        # "Lancer", "Quitter", then the score box: each Tab seen before the next, as three
        # Tabs at once would come round to the picture they started from.
        game.barrier()
        game.barrier()
        return game

    def wait_keyboard(self, game):
        wait_keyboard(game)

    def act(self, game, action):
        if action == "click the up arrow":
            game.click(*harness.SCORE_UP)
        elif action == "click the down arrow":
            game.click(*harness.SCORE_DOWN)
        else:
            game.key(*action)

    def test_beeping_keys_ring_the_bell_once(self):
        game = self.score_box_focused()
        bells = self.watch_bells()
        for action, rung in CASES:
            with self.subTest(action=action):
                before = len(bells())
                self.act(game, action)
                # One more bell, after the action's: once it has rung, so has every bell
                # the action rang, and no more can come.
                game.key("Up")
                harness.wait_for(lambda: len(bells()) >= before + rung + 1, 10,
                                 "%d bells" % (rung + 1))
                self.assertEqual(len(bells()) - before, rung + 1)
        self.assertEqual(game.output(), "")


if __name__ == "__main__":
    harness.main()
