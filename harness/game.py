# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The game as every platform runs it: the program started with its log, its window waited
for until painted, its pictures read and its pointer and keys driven through the hooks that
each platform's game provides (XGame, WaylandGame, WineGame, and WebGame, whose program is
a page of the browser)."""

import abc
import math
import os
import re
import subprocess
import time

from . import rules, shapes
from .layout import BLUE, COURT, LANCER_BOX, RED, SCORE_BOX, STRIP_SPOT, WINDOW_SIZE
from .paths import output_dir
from .processes import stop
from .rules import OUT_OF_REACH
from .wait import wait_for

# What the sanitizers and the toolkit print when something went wrong.
FINDINGS = re.compile(
    r"ERROR: (Address|Leak)Sanitizer|runtime error:|ASSERT failure|Recursive repaint")


class Game(abc.ABC):
    """The program running on a session of a window system, its window found and its
    input driven.

    Positions given to and returned by the methods here are in the window's logical
    pixels, from the client area's top-left corner (the court's, as the court sits
    there); `scale` converts them to the screen's device pixels. `origin` and
    `device_size` are the client area's top-left corner on the screen and its size, in
    device pixels.
    """

    def __init__(self, session, program, scale=1, extra_env=None, wrapper=(), timeout=20,
                 args=()):
        """wrapper is put before the program on the command line (valgrind and its
        options, say), args after it; timeout bounds the waits for the window and its
        first picture."""
        self.session = session
        self.scale = scale
        env = self._scale_env(scale)
        env.update(extra_env or {})
        self.log_path = os.path.join(session.tmp, "zabrolo-%d.log" % time.monotonic_ns())
        with open(self.log_path, "wb") as log:
            self.process = self._spawn([*wrapper, *self._command(program), *args], env, log)
        try:
            self.window = wait_for(self._find_window, timeout,
                                   "the window \"Zabrolo\" to be shown")
            self.origin, self.device_size = self._place(timeout)
            self.wait_painted(timeout)
            self._shown()
        except BaseException:
            self.close()
            raise

    # What each window system provides.
    @abc.abstractmethod
    def _spawn(self, argv, env, log):
        """Starts argv on the session with env added to its environment, its output into
        log; returns the Popen."""

    def _command(self, program):
        """The command line that runs the program, before its arguments."""
        return [program]

    def _scale_env(self, scale):
        """The environment that has the program drawn at this scale."""
        return {"QT_SCALE_FACTOR": str(scale)} if scale != 1 else {}

    @abc.abstractmethod
    def _window_of_process(self):
        """The program's window, once the window system shows it, or None."""

    @abc.abstractmethod
    def _place(self, timeout):
        """Waits until the window is where it will stay; returns its client area's
        top-left corner on the screen and its size, in device pixels."""

    def moved(self, timeout=10):
        """Reads the window's place again, once it has moved."""
        self.origin, self.device_size = self._place(timeout)

    def _shown(self):
        """Notes what the window system says of the window once it is painted."""

    @abc.abstractmethod
    def geometry(self):
        """The client area's position on the screen and its size, in device pixels."""

    @abc.abstractmethod
    def shot(self):
        """A picture of the client area, in device pixels."""

    @abc.abstractmethod
    def screen_shot(self):
        """A picture of the whole screen, in device pixels: the window with what it opens
        beside it, such as a menu."""

    @abc.abstractmethod
    def move_screen(self, x, y):
        """Moves the pointer to the screen's device pixel x, y."""

    @abc.abstractmethod
    def press(self, button=1):
        """Presses a pointer button (1 left, 2 middle, 3 right)."""

    @abc.abstractmethod
    def release(self, button=1):
        """Releases a pointer button."""

    @abc.abstractmethod
    def focus(self):
        """Gives the window the keyboard focus, and waits until it has it."""

    @abc.abstractmethod
    def key(self, *keys):
        """Presses and releases keys one after the other, by their X keysym names
        ("Tab", "shift+Tab", "a")."""

    def _find_window(self):
        if self.process.poll() is not None:
            raise AssertionError("the program exited with status %d: %s" %
                                 (self.process.returncode, self.log()))
        return self._window_of_process()

    # The program's output and process.
    def log(self):
        return self.output()[-2000:]

    def output(self):
        """Everything the program has written to its standard and error output."""
        with open(self.log_path, "rb") as f:
            return f.read().decode(errors="replace")

    def findings(self):
        """The lines of the output where a sanitizer or the toolkit reports a fault."""
        return [line for line in self.output().splitlines() if FINDINGS.search(line)]

    def rss_kib(self):
        with open("/proc/%d/status" % self.process.pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return 0

    def wait_painted(self, timeout=20):
        """Waits until the court and the strip below it show their colours."""
        def painted():
            shot = self.shot()
            return (shot.width >= self.to_device(WINDOW_SIZE[0]) and
                    shot.height >= self.to_device(WINDOW_SIZE[1]) and
                    self.at(shot, 300, 100) == COURT and self.at(shot, *STRIP_SPOT) == BLUE)
        wait_for(painted, timeout, "the window to be painted")

    # Coordinates.
    def to_device(self, logical):
        """A length or place in the window's logical pixels as the screen's device pixels."""
        return shapes.device(logical, self.scale)

    def at(self, shot, x, y):
        """The colour of the logical pixel x, y (its first device pixel)."""
        return shot.pixel(self.to_device(x), self.to_device(y))

    def logical_box(self, shot, colour, box):
        """Bounding box of a colour in logical pixels, from the device pixels."""
        return shapes.logical_box(shot, colour, box, self.scale)

    def inside(self, x, y):
        """Whether the screen's device pixel x, y is in the client area."""
        return (self.origin[0] <= x < self.origin[0] + self.device_size[0] and
                self.origin[1] <= y < self.origin[1] + self.device_size[1])

    def screen(self, x, y):
        """Screen position of the logical point x, y of the client area (its pixel's centre)."""
        return (self.origin[0] + math.floor((x + 0.5) * self.scale),
                self.origin[1] + math.floor((y + 0.5) * self.scale))

    # Observation.
    def ball(self, shot=None):
        """The ball's Left and Top, or None if it is not seen (see shapes.ball)."""
        return shapes.ball(shot or self.shot(), self.scale)

    def paddle_top(self, shot=None):
        """The paddle's Top, or None if no part is in the court."""
        return shapes.paddle_top(shot or self.shot(), self.scale)

    def score_digits(self, shot=None):
        """The red pixels in the score box, in logical pixels relative to the box."""
        shot = shot or self.shot()
        x, y, w, h = SCORE_BOX
        box = (self.to_device(x), self.to_device(y), self.to_device(w), self.to_device(h))
        return frozenset((px - box[0], py - box[1]) for px, py in shot.pixels(RED, box))

    def strip_rows(self, shot):
        """The picture of the controls below the court, for comparing two shots."""
        return [shot.rgb_row(y) for y in range(self.to_device(400), self.to_device(457))]

    # Input, with real pointer and keyboard events.
    def move(self, x, y):
        """Moves the pointer to the logical client position x, y (may be outside the window)."""
        self.move_screen(*self.screen(x, y))

    def entering(self, x, y, pointer, held):
        """Whether a move to the screen's device pixel x, y comes into the client area
        from outside it with no button held; pointer() tells where the pointer is."""
        return self.inside(x, y) and not held and not self.inside(*pointer())

    def move_over_strip(self, x, y, move, pointer, held):
        """Moves the pointer to the screen's x, y by move(x, y) where the window system
        takes the first motion into a window for entering it and nothing more (Wayland,
        Windows): a move that comes in from outside (see entering) first comes over the
        strip's background, where a move changes nothing, as a hand's movement passes
        through."""
        if self.entering(x, y, pointer, held):
            move(*self.screen(*STRIP_SPOT))
        move(x, y)

    def click(self, x, y, button=1):
        self.move(x, y)
        self.press(button)
        self.release(button)

    def click_centre(self, box):
        x, y, w, h = box
        self.click(x + w // 2, y + h // 2)

    def park_paddle(self, timeout=10):
        """Puts the paddle below the ball's reach, where it returns no ball, and waits to
        see it there."""
        self.move(300, OUT_OF_REACH)
        self.wait_paddle(OUT_OF_REACH, timeout)

    def serve_unreturned(self):
        """Serves a rally that the paddle will not return: it is lost at the left edge.
        The pointer leaves the court below it for "Lancer", so the paddle stays."""
        self.park_paddle()
        self.click_centre(LANCER_BOX)

    def wait_flying(self, timeout=10):
        """Waits for the served ball to leave the serve point; returns that picture."""
        return self.wait_shot(lambda s: self.ball(s) not in (None, rules.START_BALL), timeout,
                              "the ball to move")

    def barrier(self, timeout=10):
        """Returns once the program has handled every input event sent before.

        Tab moves the keyboard focus, which shows in the controls below the court; the
        program handles its events in order, so when the new focus shows, every earlier
        pointer event has been handled too. The window must have the focus.
        """
        before = self.strip_rows(self.shot())
        self.key("Tab")
        self.wait_shot(lambda shot: self.strip_rows(shot) != before, timeout,
                       "the focus to move on Tab")

    # Waiting on the picture and the process.
    def wait_shot(self, condition, timeout, what):
        """Takes pictures until condition(shot) holds; returns that picture."""
        def check():
            shot = self.shot()
            return shot if condition(shot) else None
        return wait_for(check, timeout, what)

    def wait_paddle(self, top, timeout=10):
        return self.wait_shot(lambda s: self.paddle_top(s) == top, timeout,
                              "the paddle's top at %s" % top)

    def wait_exit(self, timeout=10):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("the program did not end within %d s" % timeout)

    def running(self):
        return self.process.poll() is None

    def save(self, shot, name):
        return shot.save_png(os.path.join(output_dir(), name + ".png"))

    def __enter__(self):
        return self

    def __exit__(self, *_exc):
        self.close()

    def close(self):
        stop(self.process)
