# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The score box's beep on a Wayland desktop, where Qt rings no bell: the sound theme's bell
played on a real sound server (PulseAudio, run as the desktop's user, with a null sink),
one playback stream for each beeping key or arrow click and none for a digit; with no sound
server, or one that goes away, the game goes on silently and at once."""

import harness
import harness.wayland
from tests.x11 import test_bell as x11
from tests.x11 import test_play as x11_play


class BellTest(harness.wayland.WaylandGameTestCase, x11.BellTest):
    """The X11 cases, each bell counted as a playback stream on the sound server."""

    SOUND = True

    def watch_bells(self):
        return self.session.watch_playbacks()

    def test_only_this_desktops_sound_server_is_seen(self):
        # What the silent case below counts on: the desktop's own server is seen, and
        # no other.
        self.assertEqual(self.session.sound_servers(), [self.session.pulse.pid])

    def test_bell_after_the_sound_server_went_away(self):
        game = self.score_box_focused()
        playbacks = self.watch_bells()
        game.key("Up")
        harness.wait_for(lambda: playbacks(), 10, "the bell on the sound server")
        self.session.stop_sound()
        try:
            # Nothing to hear the bell: the keys are taken as ever, nothing is said.
            game.key("Up", "a", "Return")
            game.barrier()
            game.barrier()
            self.assertTrue(game.running())
            self.assertEqual(game.output(), "")
        finally:
            self.session.start_sound()
        # A server that comes back hears the next bell.
        playbacks = self.watch_bells()
        game.key("Tab")  # from "Quitter" on to the score box
        game.key("Up")
        harness.wait_for(lambda: playbacks(), 10, "the bell on the new sound server")
        self.assertEqual(game.output(), "")


class SilentBellTest(harness.wayland.WaylandGameTestCase):
    """No sound server at all: the beeping keys are taken at once, nothing is said, no
    sound server is started, and a rally goes on as ever."""

    SOUND = False

    def test_no_sound_server(self):
        game = self.start()
        game.focus()
        x11.wait_keyboard(game)
        # To the score box, each Tab seen before the next (see BellTest.score_box_focused).
        game.barrier()
        game.barrier()
        for _ in range(5):
            game.key("Up", "a", "Return")
        game.click(*harness.SCORE_UP)
        # Every key was handled: the focus moves on at the next Tab.
        game.barrier()
        self.assertEqual(game.output(), "")
        self.assertEqual(self.session.sound_servers(), [], "a sound server was started")
        # The rally plays at its pace.
        game.serve_unreturned()
        samples = []

        def enough():
            shot = game.shot()
            position = game.ball(shot)
            if position is not None:
                samples.append((shot.taken_at, position))
            return len([s for s in samples if s[1] != harness.rules.START_BALL]) >= 30

        harness.wait_for(enough, 20, "30 pictures of the ball in flight")
        flying = [s for s in samples if s[1] != harness.rules.START_BALL]
        matches = x11_play.match_flight(flying)
        self.assertTrue(matches, "no serve flies through %r" % [p for _, p in flying])
        for _, _, _, ticks in matches:
            rate = x11_play.slope([t for t, _ in flying], ticks)
            self.assertGreater(rate, 60)
            self.assertLess(rate, 140)
        self.assertEqual(game.output(), "")


if __name__ == "__main__":
    harness.main()
