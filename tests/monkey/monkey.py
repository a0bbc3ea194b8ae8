#!/usr/bin/env python3
"""Throws random real input at the game for a while under an X server of its own:
pointer moves, presses and drags of every button on and off the window, the buttons,
the score box's arrows, keys, typing, the wheel, and resizes down to a few pixels.
Afterwards the game must still be running, still repaint, and end with status 0 on
"Quitter"; nothing may show up on its error output from the sanitizers.

usage: monkey.py PROGRAM [SECONDS]
The seed is printed first; ZABROLO_MONKEY_SEED=<seed> replays the same input (the
timing of a replay differs a little). ZABROLO_MONKEY_SECONDS sets the length."""

import os
import random
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import (COURT, LANCER, QUITTER, SCORE_DOWN, SCORE_UP, WINDOW_POS,  # noqa: E402
                      WINDOW_SIZE, XSession)

SCREEN = (1280, 1024)
KEYS = ["Tab", "shift+Tab", "Left", "Right", "Up", "Down", "Home", "End", "Page_Up",
        "Page_Down", "BackSpace", "Delete", "Escape", "Insert", "F1", "a", "5", "minus",
        "plus", "period", "comma"]
PRESSING_KEYS = ["space", "Return", "KP_Enter"]  # may press whichever button has the focus
TYPED = "0123456789+-.,azAZ é"


class Monkey:
    def __init__(self, session, rng):
        self.x = session
        self.rng = rng
        self.size = WINDOW_SIZE
        self.counts = {}

    def point_in_window(self):
        w, h = self.size
        while True:
            x, y = self.rng.randrange(w), self.rng.randrange(h)
            # At the designed size "Quitter" is where it was designed: leave it alone.
            if self.size == WINDOW_SIZE and 250 <= x <= 350 and 410 <= y <= 446:
                continue
            return self.x.at(x, y)

    def point_anywhere(self):
        if self.rng.random() < 0.6:
            return self.point_in_window()
        return self.rng.randrange(SCREEN[0]), self.rng.randrange(SCREEN[1])

    def move(self):
        x, y = self.point_anywhere()
        self.x.xdotool("mousemove", str(x), str(y))
        return False

    def sweep_court(self):
        # A run of small moves over the court, as when playing.
        x0, y0 = self.x.at(self.rng.randrange(COURT[2]), self.rng.randrange(COURT[3]))
        args = []
        for _ in range(self.rng.randint(5, 30)):
            x0 += self.rng.randint(-15, 15)
            y0 += self.rng.randint(-25, 25)
            args += ["mousemove", str(x0), str(y0), "sleep", "0.005"]
        self.x.xdotool(*args)
        return False

    def drag(self):
        button = str(self.rng.choice([1, 1, 1, 2, 3]))
        x, y = self.point_in_window() if self.rng.random() < 0.8 else self.point_anywhere()
        args = ["mousemove", str(x), str(y), "mousedown", button]
        for _ in range(self.rng.randint(1, 8)):
            x, y = self.point_anywhere()
            args += ["mousemove", str(x), str(y)]
        args += ["mouseup", button]
        self.x.xdotool(*args)
        return True

    def click(self):
        x, y = self.point_in_window()
        button = str(self.rng.choice([1, 1, 2, 3]))
        repeat = str(self.rng.choice([1, 1, 1, 2]))
        self.x.xdotool("mousemove", str(x), str(y), "click", "--repeat", repeat, button)
        return True

    def lancer(self):
        self.x.click_at(*LANCER)
        return True

    def score_arrows(self):
        x, y = self.x.at(*self.rng.choice([SCORE_UP, SCORE_DOWN]))
        hold = "%.3f" % self.rng.uniform(0, 0.7)  # long enough, at times, to auto-repeat
        self.x.xdotool("mousemove", str(x), str(y), "mousedown", "1", "sleep", hold,
                       "mouseup", "1")
        return True

    def key(self):
        if self.rng.random() < 0.1:
            self.x.xdotool("key", self.rng.choice(PRESSING_KEYS))
            return True
        self.x.xdotool("key", self.rng.choice(KEYS))
        return False

    def type(self):
        text = "".join(self.rng.choice(TYPED) for _ in range(self.rng.randint(1, 8)))
        self.x.xdotool("type", "--delay", "2", "--", text)
        return " " in text

    def wheel(self):
        x, y = self.point_in_window()
        button = str(self.rng.choice([4, 5, 6, 7]))
        self.x.xdotool("mousemove", str(x), str(y), "click", "--repeat",
                       str(self.rng.randint(1, 5)), "--delay", "5", button)
        return False

    def resize(self):
        if self.rng.random() < 0.4:
            w, h = self.rng.randint(1, 30), self.rng.randint(1, 30)
        else:
            w, h = self.rng.randint(1, 800), self.rng.randint(1, 600)
        self.x.xdotool("windowsize", self.x.window, str(w), str(h))
        self.size = (w, h)
        return False

    def restore(self):
        self.x.xdotool("windowsize", self.x.window, *map(str, WINDOW_SIZE))
        self.size = WINDOW_SIZE
        return False

    def focus(self):
        self.x.xdotool("windowfocus", self.x.window)
        return False

    def pause(self):
        # Lets the rally run on its own for a moment.
        time.sleep(self.rng.uniform(0.05, 0.3))
        return False

    ACTIONS = [("move", 25), ("sweep_court", 10), ("drag", 10), ("click", 10),
               ("lancer", 5), ("score_arrows", 3), ("key", 12), ("type", 4), ("wheel", 5),
               ("resize", 4), ("restore", 3), ("focus", 3), ("pause", 2)]

    def step(self):
        name = self.rng.choices([a for a, _ in self.ACTIONS],
                                weights=[w for _, w in self.ACTIONS])[0]
        self.counts[name] = self.counts.get(name, 0) + 1
        return name, getattr(self, name)()


def fail(session, message):
    print("FAIL:", message)
    if session.program is not None:
        print("--- the program's error output ---")
        print(session.stderr())
    sys.exit(1)


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    program = sys.argv[1]
    seconds = float(sys.argv[2] if len(sys.argv) > 2
                    else os.environ.get("ZABROLO_MONKEY_SECONDS", "60"))
    seed = int(os.environ.get("ZABROLO_MONKEY_SEED") or random.SystemRandom().randrange(2**32))
    print("monkey seed %d (replay: ZABROLO_MONKEY_SEED=%d), %.0f s on %s"
          % (seed, seed, seconds, program), flush=True)
    rng = random.Random(seed)

    with XSession() as session:
        session.start([program])
        monkey = Monkey(session, rng)
        monkey.focus()
        quits = 0
        steps = 0
        end = time.monotonic() + seconds
        last_press = ("nothing", float("-inf"))
        while time.monotonic() < end:
            name = "start"
            try:
                name, pressed = monkey.step()
            except RuntimeError:
                # The window went away under xdotool's feet: the program must be ending.
                if session.wait_exit(30) is None:
                    raise
                pressed = False
            if pressed:
                last_press = (name, time.monotonic())
            steps += 1
            time.sleep(rng.uniform(0, 0.015))
            if session.alive():
                continue
            status = session.wait_exit(30)
            if status != 0 or session.findings():
                fail(session, "the program ended with status %s after %d steps (last: %s)"
                     % (status, steps, name))
            # A press can reach "Quitter" through the focus or a scrolled window: that is
            # its job. An end with no press shortly before it is not.
            if time.monotonic() - last_press[1] > 10:
                fail(session, "the program ended with no press before it (last: %s)" % name)
            quits += 1
            print("  step %d: %s pressed \"Quitter\"; starting again" % (steps, last_press[0]),
                  flush=True)
            session.start([program])
            monkey.size = WINDOW_SIZE
            monkey.focus()

        print("%d steps: %s; %d quits on the way" % (
            steps, ", ".join("%s %d" % kv for kv in sorted(monkey.counts.items())), quits))

        if not session.alive():
            fail(session, "the program is not running after the monkey")
        for button in ("1", "2", "3"):
            session.xdotool("mouseup", button, check=False)
        if not session.restore_window():
            fail(session, "the window did not come back to %dx%d at %d,%d"
                 % (*WINDOW_SIZE, *WINDOW_POS))
        # It still repaints: after a serve the picture changes, and changes again.
        before = session.screenshot()
        session.click_at(*LANCER)
        first = []
        if not session.poll(lambda: first.append(session.screenshot()) or first[-1] != before,
                            10):
            fail(session, "the window's picture did not change after a serve")
        if not session.poll(lambda: session.screenshot() != first[-1], 10):
            fail(session, "the window's picture stopped changing after a serve")
        session.click_at(*QUITTER)
        status = session.wait_exit(30)
        if status is None:
            fail(session, "\"Quitter\" did not end the program")
        if status != 0:
            fail(session, "the program ended with status %d on \"Quitter\"" % status)
        if session.findings():
            fail(session, "findings on the error output:\n" + "\n".join(session.findings()))
        print("PASS: alive after %d steps, repaints, \"Quitter\" ends it with status 0" % steps)
    return 0


if __name__ == "__main__":
    sys.exit(main())
