# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The score box's beep in the browser: a short tone through the page's Web Audio, counted
from the page (each tone started), once for each beeping key or arrow click and never for a
digit, as the X11 cases count the X bell; every tone stops, and all of them sound through
one audio context of the page, as a browser lets a page hold only a few."""

import harness
import harness.web
from tests.x11 import test_bell as x11


class WebBellTest(harness.web.WebGameTestCase, x11.BellTest):

    def score_box_focused(self):
        self.game = super().score_box_focused()
        return self.game

    def watch_bells(self):
        first = self.game.watch("tones")
        return lambda: range(self.game.watch("tones") - first)

    def beep(self, times):
        """Beeps times in the focused score box, and waits for every tone to start."""
        game = self.score_box_focused()
        for _ in range(times):
            game.key("Up")
        harness.wait_for(lambda: game.watch("tones") >= times, 10, "%d tones" % times)
        return game

    def test_every_tone_stops(self):
        game = self.beep(3)
        harness.wait_for(lambda: game.watch("ended") == game.watch("tones"), 10,
                         "every tone to stop")

    def test_the_tones_share_one_audio_context(self):
        game = self.beep(3)
        self.assertEqual(game.watch("contexts"), 1)


if __name__ == "__main__":
    harness.main()
