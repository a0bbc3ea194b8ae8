#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""Throws random real input at the game for a while under an X server of its own:
pointer moves, presses and drags of every button on and off the window, the buttons,
the score box's arrows, keys, typing, the wheel, and resizes down to a few pixels.
Afterwards the game must still be running, still repaint, and end with status 0 on
"Quitter"; nothing may show up on its error output from the sanitizers.

usage: test_monkey.py PROGRAM [STEPS]
The seed is printed first; ZABROLO_MONKEY_SEED=<seed> replays the same steps, however
fast the machine is (only the timing of a replay differs). ZABROLO_MONKEY_STEPS sets the
length (1000 steps take about a minute)."""

import os
import random
import sys
import time

from harness import COURT_BOX, LANCER_BOX, QUITTER_BOX, SCORE_DOWN, SCORE_UP, WINDOW_SIZE, wait_for
from harness.x11 import XGame, XSession

SCREEN = (1280, 1024)
KEYS = ["Tab", "shift+Tab", "Left", "Right", "Up", "Down", "Home", "End", "Page_Up",
        "Page_Down", "BackSpace", "Delete", "Escape", "Insert", "F1", "a", "5", "minus",
        "plus", "period", "comma"]
PRESSING_KEYS = ["space", "Return", "KP_Enter"]  # may press whichever button has the focus
TYPED = "0123456789+-.,azAZ é"


class Monkey:
    def __init__(self, session, program, seed):
        self.session = session
        self.program = program
        self.seed = seed
        self.rng = None
        self.counts = {}
        self.restart()

    def restart(self):
        self.game = XGame(self.session, self.program, timeout=60)
        self.size = WINDOW_SIZE
        self.focus()

    def point_in_window(self):
        w, h = self.size
        while True:
            x, y = self.rng.randrange(w), self.rng.randrange(h)
            # At the designed size "Quitter" is where it was designed: leave it alone.
            if self.size == WINDOW_SIZE and 250 <= x <= 350 and 410 <= y <= 446:
                continue
            return self.game.screen(x, y)

    def point_anywhere(self):
        if self.rng.random() < 0.6:
            return self.point_in_window()
        return self.rng.randrange(SCREEN[0]), self.rng.randrange(SCREEN[1])

    def move(self):
        x, y = self.point_anywhere()
        self.game.xdotool("mousemove", str(x), str(y))
        return False

    def sweep_court(self):
        # A run of small moves over the court, as when playing.
        x0, y0 = self.game.screen(self.rng.randrange(COURT_BOX[2]),
                               self.rng.randrange(COURT_BOX[3]))
        args = []
        for _ in range(self.rng.randint(5, 30)):
            x0 += self.rng.randint(-15, 15)
            y0 += self.rng.randint(-25, 25)
            args += ["mousemove", str(x0), str(y0), "sleep", "0.005"]
        self.game.xdotool(*args)
        return False

    def drag(self):
        button = str(self.rng.choice([1, 1, 1, 2, 3]))
        x, y = self.point_in_window() if self.rng.random() < 0.8 else self.point_anywhere()
        args = ["mousemove", str(x), str(y), "mousedown", button]
        for _ in range(self.rng.randint(1, 8)):
            x, y = self.point_anywhere()
            args += ["mousemove", str(x), str(y)]
        args += ["mouseup", button]
        self.game.xdotool(*args)
        return True

    def click(self):
        x, y = self.point_in_window()
        button = str(self.rng.choice([1, 1, 2, 3]))
        repeat = str(self.rng.choice([1, 1, 1, 2]))
        self.game.xdotool("mousemove", str(x), str(y), "click", "--repeat", repeat, button)
        return True

    def lancer(self):
        self.game.click_centre(LANCER_BOX)
        return True

    def score_arrows(self):
        x, y = self.game.screen(*self.rng.choice([SCORE_UP, SCORE_DOWN]))
        hold = "%.3f" % self.rng.uniform(0, 0.7)  # long enough, at times, to auto-repeat
        self.game.xdotool("mousemove", str(x), str(y), "mousedown", "1", "sleep", hold,
                       "mouseup", "1")
        return True

    def key(self):
        if self.rng.random() < 0.1:
            self.game.xdotool("key", self.rng.choice(PRESSING_KEYS))
            return True
        self.game.xdotool("key", self.rng.choice(KEYS))
        return False

    def type(self):
        text = "".join(self.rng.choice(TYPED) for _ in range(self.rng.randint(1, 8)))
        self.game.xdotool("type", "--delay", "2", "--", text)
        return " " in text

    def wheel(self):
        x, y = self.point_in_window()
        button = str(self.rng.choice([4, 5, 6, 7]))
        self.game.xdotool("mousemove", str(x), str(y), "click", "--repeat",
                       str(self.rng.randint(1, 5)), "--delay", "5", button)
        return False

    def resize(self):
        if self.rng.random() < 0.4:
            w, h = self.rng.randint(1, 30), self.rng.randint(1, 30)
        else:
            w, h = self.rng.randint(1, 800), self.rng.randint(1, 600)
        self.game.xdotool("windowsize", self.game.window, str(w), str(h))
        self.size = (w, h)
        return False

    def restore(self):
        self.game.xdotool("windowsize", self.game.window, *map(str, WINDOW_SIZE))
        self.size = WINDOW_SIZE
        return False

    def focus(self):
        self.game.xdotool("windowfocus", self.game.window)
        return False

    def pause(self):
        # Lets the rally run on its own for a moment.
        time.sleep(self.rng.uniform(0.05, 0.3))
        return False

    ACTIONS = [("move", 25), ("sweep_court", 10), ("drag", 10), ("click", 10),
               ("lancer", 5), ("score_arrows", 3), ("key", 12), ("type", 4), ("wheel", 5),
               ("resize", 4), ("restore", 3), ("focus", 3), ("pause", 2)]

    def step(self, index):
        # Each step draws from a generator of its own, made from the seed and the step's
        # number: when a quit is seen a step later on a slower machine, the window's size
        # starts afresh a step later too, but every step still does what it did.
        self.rng = random.Random(self.seed * 2**32 + index)
        name = self.rng.choices([a for a, _ in self.ACTIONS],
                                weights=[w for _, w in self.ACTIONS])[0]
        self.counts[name] = self.counts.get(name, 0) + 1
        return name, getattr(self, name)()


def fail(game, message):
    print("FAIL:", message)
    print("--- the program's output ---")
    print(game.output())
    sys.exit(1)


def exit_status(game, timeout):
    """The program's exit status, or None if it is still running after timeout seconds."""
    try:
        return game.wait_exit(timeout)
    except AssertionError:
        return None


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    program = sys.argv[1]
    count = int(sys.argv[2] if len(sys.argv) > 2
                else os.environ.get("ZABROLO_MONKEY_STEPS", "1000"))
    seed = int(os.environ.get("ZABROLO_MONKEY_SEED") or random.SystemRandom().randrange(2**32))
    print("monkey seed %d (replay: ZABROLO_MONKEY_SEED=%d), %d steps on %s"
          % (seed, seed, count, program), flush=True)

    with XSession() as session:
        monkey = Monkey(session, program, seed)
        try:
            steps = play(monkey, count)
            check_after(monkey.game, steps)
        finally:
            monkey.game.close()
    return 0


def play(monkey, count):
    quits = 0
    steps = 0
    last_press = ("nothing", float("-inf"))
    while steps < count:
        game = monkey.game
        name = "start"
        try:
            name, pressed = monkey.step(steps)
        except RuntimeError:
            # The window went away under xdotool's feet: the program must be ending.
            if exit_status(game, 30) is None:
                raise
            pressed = False
        if pressed:
            last_press = (name, time.monotonic())
        steps += 1
        time.sleep(monkey.rng.uniform(0, 0.015))
        # A press of "Quitter" in the last step ends the program a moment after it: the
        # checks that follow must not take it for a program still running.
        settle = 2 if steps == count and time.monotonic() - last_press[1] < 1 else 0
        if exit_status(game, settle) is None:
            continue
        check_quit(game, steps, name, last_press)
        quits += 1
        print("  step %d: %s pressed \"Quitter\"; starting again" % (steps, last_press[0]),
              flush=True)
        monkey.restart()

    print("%d steps: %s; %d quits on the way" % (
        steps, ", ".join("%s %d" % kv for kv in sorted(monkey.counts.items())), quits))
    return steps


def check_quit(game, steps, name, last_press):
    """An end of the program on the way must be a clean one that a press caused."""
    status = exit_status(game, 30)
    if status != 0 or game.findings():
        fail(game, "the program ended with status %s after %d steps (last: %s)"
             % (status, steps, name))
    # A press can reach "Quitter" through the focus or a scrolled window: that is
    # its job. An end with no press shortly before it is not.
    if time.monotonic() - last_press[1] > 10:
        fail(game, "the program ended with no press before it (last: %s)" % name)


def resting_ball(game):
    """The ball's place if two pictures taken a few ticks apart show it there, else None."""
    first = game.shot()
    place = game.ball(first)
    if place is None:
        return None
    later = game.wait_shot(lambda shot: shot.taken_at > first.taken_at + 0.05, 10,
                           "a later picture")
    return place if game.ball(later) == place else None


def check_after(game, steps):
    if not game.running():
        fail(game, "the program is not running after the monkey")
    for button in ("1", "2", "3"):
        game.xdotool("mouseup", button, check=False)
    # A menu that the last steps opened (the score box's, on a right click) holds the
    # pointer and the keys until it closes: the court would not see the moves below.
    game.xdotool("key", "Escape")
    try:
        game.restore_window()
        # It still plays: the paddle follows the pointer, and a served ball is seen in
        # flight at two places. The paddle stands below the ball's reach first: one
        # level with the serve may return the ball at once and lose it a few steps
        # later, before any picture could show it flying.
        game.park_paddle()
        # A rally still going on is soon lost, and the ball comes to rest.
        rest = wait_for(lambda: resting_ball(game), 20, "the ball to come to rest")
        game.click_centre(LANCER_BOX)
        seen = set()

        def flying(shot):
            ball = game.ball(shot)
            if ball is not None and ball != rest:
                seen.add(ball)
            return len(seen) >= 2
        try:
            game.wait_shot(flying, 10, "the ball to be seen at two places after a serve")
        except AssertionError as failure:
            raise AssertionError("%s (seen at %r; at rest at %r before)"
                                 % (failure, sorted(seen), rest)) from None
    except AssertionError as failure:
        fail(game, str(failure))
    game.click_centre(QUITTER_BOX)
    status = exit_status(game, 30)
    if status is None:
        fail(game, "\"Quitter\" did not end the program")
    if status != 0:
        fail(game, "the program ended with status %d on \"Quitter\"" % status)
    if game.findings():
        fail(game, "findings on the error output:\n" + "\n".join(game.findings()))
    print("PASS: alive after %d steps, repaints, \"Quitter\" ends it with status 0" % steps)


if __name__ == "__main__":
    sys.exit(main())
