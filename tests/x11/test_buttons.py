# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The two buttons on the real window, at the designed size and at QT_SCALE_FACTOR=2: the
focused one wears the heavier frame of a default button, and "Quitter" shows its door
and its caption 4 pixels apart, centred together."""

import harness
import harness.x11
from harness import looks

# Keys pressed one after the other once the window has the focus, and which button
# wears the heavier frame afterwards.
FOCUS_WALK = [
    (None, "Lancer"),  # the window's first focus
    ("Tab", "Quitter"),
    ("Tab", None),  # the score box
    ("Tab", "Lancer"),
    ("Right", "Quitter"),
    ("Right", None),  # the court
    ("shift+Tab", "Quitter"),
]


class ButtonsTest(harness.x11.XGameTestCase):
    SCREEN = (2000, 1500)  # room for the window at twice its size
    # The button framed as the window shows: none on a bare X server, where nothing gives
    # the window the focus.
    FIRST_FOCUS = None

    def wait_right(self, game, check, what):
        """Waits for a picture in which check finds no fault; fails with the last faults."""
        faults = []

        def right(shot):
            faults[:] = check(shot)
            return not faults
        try:
            return game.wait_shot(right, 10, what)
        except AssertionError as failure:
            raise AssertionError("%s: %s" % (failure, "; ".join(faults))) from None

    def test_focused_button_has_the_heavier_frame(self):
        for scale in (1, 2):
            with self.subTest(scale=scale):
                game = self.start(scale=scale)
                self.wait_right(
                    game, lambda shot: looks.focus_frame_faults(game, shot, self.FIRST_FOCUS),
                    "the frames as the window shows")
                game.focus()
                for key, focused in FOCUS_WALK:
                    if key:
                        game.key(key)
                    shot = self.wait_right(
                        game, lambda shot: looks.focus_frame_faults(game, shot, focused),
                        "the heavier frame on %s after %s" % (focused, key))
                    if key is None or key == "Tab" and focused == "Quitter":
                        print("\nscreenshot: %s" % game.save(
                            shot, "focus-%s-scale-%d" % (focused, scale)))
                game.close()

    def test_door_and_caption(self):
        for scale in (1, 2):
            for focused in (False, True):
                with self.subTest(scale=scale, focused=focused):
                    game = self.start(scale=scale)
                    if focused:
                        game.focus()
                        game.key("Tab")
                        self.wait_right(
                            game, lambda shot: looks.focus_frame_faults(game, shot, "Quitter"),
                            "the focus on \"Quitter\"")
                    self.assertEqual(looks.door_faults(game, game.shot()), [])
                    game.close()


if __name__ == "__main__":
    harness.main()
