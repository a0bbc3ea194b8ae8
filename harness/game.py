"""The game running on an X server of the harness, its window found, its input driven
through xdotool and its picture read back through xwd."""

import math
import os
import re
import signal
import subprocess
import time

from . import shapes
from .layout import BLUE, COURT, LANCER_BOX, RED, SCORE_BOX, STRIP_SPOT, WINDOW_SIZE
from .paths import output_dir
from .picture import Shot
from .processes import die_with_parent
from .rules import OUT_OF_REACH, START_BALL
from .wait import wait_for

# What the sanitizers and the toolkit print when something went wrong.
FINDINGS = re.compile(
    r"ERROR: (Address|Leak)Sanitizer|runtime error:|ASSERT failure|Recursive repaint")

class Game:
    """The program running on an XSession, with its window found and its input driven.

    Positions given to and returned by the methods here are in the window's logical
    pixels, from the client area's top-left corner (the court's, as the court sits
    there); `scale` converts them to the screen's device pixels.
    """

    def __init__(self, session, program, scale=1, extra_env=None, wrapper=(), timeout=20,
                 args=()):
        """wrapper is put before the program on the command line (valgrind and its
        options, say), args after it; timeout bounds the waits for the window and its
        first picture."""
        self.session = session
        self.scale = scale
        env = dict(session.env)
        if scale != 1:
            env["QT_SCALE_FACTOR"] = str(scale)
        env.update(extra_env or {})
        self.log_path = os.path.join(session.tmp, "zabrolo-%d.log" % time.monotonic_ns())
        log = open(self.log_path, "wb")
        self.process = subprocess.Popen([*wrapper, program, *args], env=env, stdout=log,
                                        stderr=log, stdin=subprocess.DEVNULL,
                                        preexec_fn=die_with_parent)
        log.close()
        try:
            self.window = wait_for(self._find_window, timeout,
                                   "the window \"Zabrolo\" to be shown")
            self.origin = self._origin()
            self.wait_painted(timeout)
        except BaseException:
            self.close()
            raise

    def _find_window(self):
        if self.process.poll() is not None:
            raise AssertionError("the program exited with status %d: %s" %
                                 (self.process.returncode, self.log()))
        return self._window_of_process()

    def _window_of_process(self):
        """The program's window, once the window system shows it, or None."""
        return self.session.find_window(self.process.pid)

    def _origin(self):
        info = self.session.run(["xwininfo", "-id", str(self.window)]).decode()
        fields = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
        self.device_size = (int(fields["Width"]), int(fields["Height"]))
        return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]))

    def frame(self):
        """The window manager's frame around the window: its id and its top-left corner."""
        info = self.session.run(["xwininfo", "-children", "-id", str(self.window)]).decode()
        parent = int(info.split("Parent window id:")[1].split()[0], 16)
        info = self.session.run(["xwininfo", "-id", str(parent)]).decode()
        fields = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
        return parent, (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]))

    def close_box(self):
        """Screen position of the centre of the frame's close box, the title bar's last button.

        The title bar's buttons are small square windows of the frame above the client
        area; the close box is the rightmost of them.
        """
        frame, (_, frame_top) = self.frame()
        tree = self.session.run(["xwininfo", "-tree", "-id", str(frame)]).decode()
        buttons = []
        for line in tree.splitlines():
            geometry = re.search(r"\s(\d+)x(\d+)[+-]-?\d+[+-]-?\d+\s+\+(-?\d+)\+(-?\d+)\s*$", line)
            if not geometry:
                continue
            w, h, x, y = (int(g) for g in geometry.groups())
            if w == h and 6 <= w <= 40 and frame_top <= y and y + h <= self.origin[1]:
                buttons.append((x + w // 2, y + h // 2))
        if not buttons:
            raise AssertionError("no buttons in the frame's title bar:\n" + tree)
        return max(buttons)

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

    def geometry(self):
        """The window's position on the screen and its size, in device pixels."""
        out = self.session.run(["xdotool", "getwindowgeometry", "--shell",
                                str(self.window)]).decode()
        values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def restore_window(self, timeout=10):
        """Back to the designed size and the place it was shown at; waits until the
        server says so."""
        size = (self.d(WINDOW_SIZE[0]), self.d(WINDOW_SIZE[1]))
        self.xdotool("windowsize", self.window, *size)
        self.xdotool("windowmove", self.window, *self.origin)
        wait_for(lambda: self.geometry() == (*self.origin, *size), timeout,
                 "the window to come back to %dx%d at %d,%d" % (*size, *self.origin))

    def wait_painted(self, timeout=20):
        """Waits until the court and the strip below it show their colours."""
        def painted():
            shot = self.shot()
            return (shot.width >= self.d(WINDOW_SIZE[0]) and
                    shot.height >= self.d(WINDOW_SIZE[1]) and
                    self.at(shot, 300, 100) == COURT and self.at(shot, *STRIP_SPOT) == BLUE)
        wait_for(painted, timeout, "the window to be painted")

    # Coordinates.
    def d(self, logical):
        return shapes.device(logical, self.scale)

    def at(self, shot, x, y):
        """The colour of the logical pixel x, y (its first device pixel)."""
        return shot.pixel(self.d(x), self.d(y))

    def logical_box(self, shot, colour, box):
        """Bounding box of a colour in logical pixels, from the device pixels."""
        return shapes.logical_box(shot, colour, box, self.scale)

    def screen(self, x, y):
        """Screen position of the logical point x, y of the client area (its pixel's centre)."""
        return (self.origin[0] + math.floor((x + 0.5) * self.scale),
                self.origin[1] + math.floor((y + 0.5) * self.scale))

    # Observation.
    def shot(self):
        before = time.monotonic()
        raw = self.session.run(["xwd", "-id", str(self.window), "-silent"])
        after = time.monotonic()
        return Shot(raw, taken_at=(before + after) / 2)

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
        box = (self.d(x), self.d(y), self.d(w), self.d(h))
        return frozenset((px - box[0], py - box[1]) for px, py in shot.pixels(RED, box))

    # Input, with real pointer and keyboard events.
    def xdotool(self, *args, check=True):
        return self.session.run(["xdotool"] + [str(a) for a in args], check=check)

    def move(self, x, y):
        """Moves the pointer to the logical client position x, y (may be outside the window)."""
        self.xdotool("mousemove", *self.screen(x, y))

    def move_screen(self, x, y):
        self.xdotool("mousemove", x, y)

    def press(self, button=1):
        self.xdotool("mousedown", button)

    def release(self, button=1):
        self.xdotool("mouseup", button)

    def click(self, x, y, button=1):
        self.move(x, y)
        self.xdotool("click", button)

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
        return self.wait_shot(lambda s: self.ball(s) not in (None, START_BALL), timeout,
                              "the ball to move")

    def focus(self):
        self.xdotool("windowfocus", "--sync", self.window)

    def key(self, *keys):
        self.xdotool("key", *keys)

    def strip_rows(self, shot):
        """The picture of the controls below the court, for comparing two shots."""
        return [shot.rgb_row(y) for y in range(self.d(400), self.d(457))]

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

    # Waiting on the picture.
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

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(3)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
