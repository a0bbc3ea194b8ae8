"""Runs the game under an X server of its own and plays it with real input.

Everything here uses the standard library and a few X tools (Xvfb, xdotool, xwd,
xwininfo, openbox). Each test gets a private Xvfb on a free display, so tests can run
side by side; every process started here is ended again, also when a test fails.
Waits are bounded polls with short intervals: nothing sleeps for a fixed time hoping
that the program has caught up.
"""

import ctypes
import math
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

COURT = (166, 202, 240)
BLUE = (0, 0, 255)
YELLOW = (255, 255, 0)
RED = (255, 0, 0)
BLACK = (0, 0, 0)
AQUA = (0, 255, 255)

# Where the window's components are, in the client area's logical pixels.
COURT_BOX = (0, 0, 609, 400)
LANCER_BOX = (16, 416, 75, 25)
QUITTER_BOX = (256, 416, 89, 25)
LABEL_BOX = (440, 416, 83, 19)
SCORE_BOX = (544, 406, 49, 39)
SCORE_UP = (586, 415)
SCORE_DOWN = (586, 436)
WINDOW_SIZE = (609, 457)
BALL_SIZE = 20
PADDLE_SIZE = (5, 40)

# A free spot of blue background below the court, between the two buttons.
STRIP_SPOT = (180, 430)

POLL_INTERVAL = 0.01

# What the sanitizers and the toolkit print when something went wrong.
FINDINGS = re.compile(
    r"ERROR: (Address|Leak)Sanitizer|runtime error:|ASSERT failure|Recursive repaint")

OPENBOX_RC = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew></focus>
  <placement><policy>Smart</policy></placement>
  <theme><titleLayout>NLIMC</titleLayout></theme>
  <desktops><number>1</number></desktops>
  <keyboard>
    <keybind key="A-F4"><action name="Close"/></keybind>
  </keyboard>
  <mouse>
    <context name="Close">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Left" action="Click"><action name="Close"/></mousebind>
    </context>
  </mouse>
</openbox_config>
"""


def program_path():
    """The program under test: the first command-line argument or $ZABROLO."""
    path = os.environ.get("ZABROLO")
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        path = sys.argv.pop(1)
    if not path:
        sys.exit("usage: %s PATH-TO-ZABROLO [unittest options]" % sys.argv[0])
    return os.path.abspath(path)


def output_dir():
    """Where screenshots are kept for a person to look at: below the build folder."""
    path = os.path.join(os.environ.get("E2E_OUTPUT", os.getcwd()), "e2e-shots")
    os.makedirs(path, exist_ok=True)
    return path


def wait_for(condition, timeout, what):
    """Polls condition() until it returns something true; fails after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError("timed out after %.1f s waiting for %s" % (timeout, what))
        time.sleep(POLL_INTERVAL)


def _die_with_parent():
    """Runs in a child before exec: the kernel ends it when the test process dies, even
    when the test itself is killed (a CTest timeout) and cannot clean up."""
    try:
        libc = ctypes.CDLL(None, use_errno=True)
        libc.prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG
    except (OSError, AttributeError):
        pass


def _stop(process, grace=3.0):
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(grace)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class Shot:
    """A screenshot parsed from xwd's output: the XWD header, then raw pixels."""

    _FIELDS = ("header_size file_version pixmap_format pixmap_depth pixmap_width "
               "pixmap_height xoffset byte_order bitmap_unit bitmap_bit_order bitmap_pad "
               "bits_per_pixel bytes_per_line visual_class red_mask green_mask blue_mask "
               "bits_per_rgb colormap_entries ncolors window_width window_height window_x "
               "window_y window_bdrwidth").split()

    def __init__(self, raw, taken_at=None):
        header = dict(zip(self._FIELDS, struct.unpack(">25I", raw[:100])))
        self.width = header["pixmap_width"]
        self.height = header["pixmap_height"]
        self.stride = header["bytes_per_line"]
        # xwd may write the depth (24) for 32-bit pixels; the line length tells.
        if header["file_version"] != 7 or header["pixmap_format"] != 2 or not (
                header["bits_per_pixel"] == 32 or
                (header["bits_per_pixel"] == 24 and self.stride >= 4 * self.width)):
            raise ValueError("unsupported XWD picture: %r" % header)
        start = header["header_size"] + header["ncolors"] * 12
        self.data = raw[start:start + self.stride * self.height]
        self.taken_at = taken_at
        self._order = "little" if header["byte_order"] == 0 else "big"
        self._masks = [header["red_mask"], header["green_mask"], header["blue_mask"]]
        self._shifts = [(m & -m).bit_length() - 1 for m in self._masks]
        # The byte pattern of a colour, for fast searches along rows.
        self._pattern_cache = {}
        if any(m >> s != 0xFF or s % 8 for m, s in zip(self._masks, self._shifts)):
            raise ValueError("unsupported XWD colour masks: %r" % header)
        self._channel_bytes = [s // 8 if self._order == "little" else 3 - s // 8
                               for s in self._shifts]

    def rgb_row(self, y, x0=0, x1=None):
        """Row y from x0 to x1 (exclusive) as packed RGB bytes."""
        x1 = self.width if x1 is None else x1
        base = y * self.stride
        row = self.data[base + x0 * 4:base + x1 * 4]
        out = bytearray(3 * (x1 - x0))
        for channel, index in enumerate(self._channel_bytes):
            out[channel::3] = row[index::4]
        return bytes(out)

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise IndexError("pixel %d,%d outside a %dx%d picture" % (x, y, self.width,
                                                                      self.height))
        offset = y * self.stride + x * 4
        value = int.from_bytes(self.data[offset:offset + 4], self._order)
        return tuple((value & m) >> s for m, s in zip(self._masks, self._shifts))

    def _pattern(self, colour):
        if colour not in self._pattern_cache:
            value = sum(c << s for c, s in zip(colour, self._shifts))
            used = sum(self._masks)
            encoded = value.to_bytes(4, self._order)
            keep = used.to_bytes(4, self._order)
            first = min(i for i in range(4) if keep[i])
            last = max(i for i in range(4) if keep[i])
            self._pattern_cache[colour] = (encoded[first:last + 1], first)
        return self._pattern_cache[colour]

    def _row_hits(self, colour, y, x0, x1):
        """The x of every pixel of exactly this colour in row y, x0 <= x < x1."""
        pattern, lead = self._pattern(colour)
        base = y * self.stride
        row = self.data[base + x0 * 4:base + x1 * 4]
        hits = []
        pos = row.find(pattern)
        while pos >= 0:
            if (pos - lead) % 4 == 0:
                hits.append(x0 + (pos - lead) // 4)
                pos = row.find(pattern, pos + 4)
            else:
                pos = row.find(pattern, pos + 1)
        return hits

    def find(self, colour, box=None):
        """Bounding box (x0, y0, x1, y1, inclusive) and count of a colour's pixels."""
        x, y, w, h = box or (0, 0, self.width, self.height)
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.width, x + w), min(self.height, y + h)
        found = None
        count = 0
        for row in range(y0, y1):
            hits = self._row_hits(colour, row, x0, x1)
            if not hits:
                continue
            count += len(hits)
            if found is None:
                found = [hits[0], row, hits[-1], row]
            else:
                found[0] = min(found[0], hits[0])
                found[2] = max(found[2], hits[-1])
                found[3] = row
        return (tuple(found), count) if found else (None, 0)

    def pixels(self, colour, box):
        """The set of (x, y) of a colour's pixels in a box."""
        x, y, w, h = box
        return {(hx, row) for row in range(max(0, y), min(self.height, y + h))
                for hx in self._row_hits(colour, row, max(0, x), min(self.width, x + w))}

    def save_png(self, path):
        rows = [b"\0" + self.rgb_row(y) for y in range(self.height)]

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body +
                    struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

        png = (b"\x89PNG\r\n\x1a\n" +
               chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)) +
               chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b""))
        with open(path, "wb") as out:
            out.write(png)
        return path


class XSession:
    """A private Xvfb, optionally openbox on it, and the processes run against it."""

    def __init__(self, width=1280, height=1024, window_manager=False):
        self.width, self.height = width, height
        self.tmp = tempfile.mkdtemp(prefix="zabrolo-e2e-")
        self.xvfb = None
        self.wm = None
        self.display = None
        self.env = None
        try:
            self._start_xvfb()
            if window_manager:
                self._start_openbox()
        except BaseException:
            self.close()
            raise

    def _start_xvfb(self):
        read_end, write_end = os.pipe()
        log = open(os.path.join(self.tmp, "xvfb.log"), "wb")
        try:
            self.xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                 "%dx%dx24" % (self.width, self.height), "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdout=log, stderr=log, stdin=subprocess.DEVNULL,
                preexec_fn=_die_with_parent)
        finally:
            os.close(write_end)
            log.close()
        text = b""
        deadline = time.monotonic() + 20
        try:
            while not text.endswith(b"\n"):
                left = deadline - time.monotonic()
                ready = select.select([read_end], [], [], max(0, left))[0] if left > 0 else []
                if not ready:
                    raise RuntimeError("Xvfb did not report a display: " + self._log("xvfb"))
                part = os.read(read_end, 64)
                if not part:
                    raise RuntimeError("Xvfb exited: " + self._log("xvfb"))
                text += part
        finally:
            os.close(read_end)
        self.display = ":" + text.decode().strip()
        env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "XAUTHORITY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                     "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_STYLE_OVERRIDE", "QT_FONT_DPI"):
            env.pop(name, None)
        env.update(DISPLAY=self.display, QT_QPA_PLATFORM="xcb", XDG_CONFIG_HOME=self.tmp,
                   XDG_CACHE_HOME=self.tmp, XDG_RUNTIME_DIR=self.tmp)
        self.env = env

    def _log(self, name):
        try:
            with open(os.path.join(self.tmp, name + ".log"), "rb") as f:
                return f.read().decode(errors="replace")[-2000:]
        except OSError:
            return ""

    def _start_openbox(self):
        # Our own settings: the close box at the title bar's right end, closing on a
        # click, and Alt+F4 closing the active window.
        os.makedirs(os.path.join(self.tmp, "openbox"), exist_ok=True)
        with open(os.path.join(self.tmp, "openbox", "rc.xml"), "w") as rc:
            rc.write(OPENBOX_RC)
        log = open(os.path.join(self.tmp, "openbox.log"), "wb")
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env, stdout=log,
                                   stderr=log, stdin=subprocess.DEVNULL,
                                   preexec_fn=_die_with_parent)
        log.close()
        # A window manager announces itself on the root window; wait for that.
        wait_for(lambda: self.wm.poll() is not None or
                 b"_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.run(
                     ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False),
                 15, "openbox to start")
        if self.wm.poll() is not None:
            raise RuntimeError("openbox exited: " + self._log("openbox"))

    def run(self, args, check=True):
        """Runs an X tool against this server and returns its standard output."""
        done = subprocess.run(args, env=self.env, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, timeout=30)
        if check and done.returncode != 0:
            raise RuntimeError("%s failed (%d): %s" % (" ".join(args), done.returncode,
                                                       done.stderr.decode(errors="replace")))
        return done.stdout

    def close(self):
        _stop(self.wm)
        _stop(self.xvfb)
        shutil.rmtree(self.tmp, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Game:
    """The program running on an XSession, with its window found and its input driven.

    Positions given to and returned by the methods here are in the window's logical
    pixels, from the client area's top-left corner (the court's, as the court sits
    there); `scale` converts them to the screen's device pixels.
    """

    def __init__(self, session, program, scale=1, extra_env=None, wrapper=(), timeout=20):
        """wrapper is put before the program on the command line (valgrind and its
        options, say); timeout bounds the waits for the window and its first picture."""
        self.session = session
        self.scale = scale
        env = dict(session.env)
        if scale != 1:
            env["QT_SCALE_FACTOR"] = str(scale)
        env.update(extra_env or {})
        self.log_path = os.path.join(session.tmp, "zabrolo-%d.log" % time.monotonic_ns())
        log = open(self.log_path, "wb")
        self.process = subprocess.Popen([*wrapper, program], env=env, stdout=log, stderr=log,
                                        stdin=subprocess.DEVNULL, preexec_fn=_die_with_parent)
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
        out = self.session.run(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                                str(self.process.pid), "--name", "^Zabrolo$"], check=False)
        ids = out.split()
        return int(ids[0]) if ids else None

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
        return int(round(logical * self.scale))

    def at(self, shot, x, y):
        """The colour of the logical pixel x, y (its first device pixel)."""
        return shot.pixel(self.d(x), self.d(y))

    def logical_box(self, shot, colour, box):
        """Bounding box of a colour in logical pixels, from the device pixels."""
        x, y, w, h = box
        found, count = shot.find(colour, (self.d(x), self.d(y), self.d(w), self.d(h)))
        if not found:
            return None, 0
        s = self.scale
        return (int(found[0] // s), int(found[1] // s), int((found[2] + 1) // s) - 1,
                int((found[3] + 1) // s) - 1), count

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
        """The ball's Left and Top read from its yellow inside, or None if it is not seen.

        The yellow spans the box's inner 18 x 18 pixels; a side cut off by the court's
        edges or hidden by the paddle is read from the other side.
        """
        shot = shot or self.shot()
        found, _ = self.logical_box(shot, YELLOW, COURT_BOX)
        if not found:
            return None
        x0, y0, x1, y1 = found
        inner = BALL_SIZE - 3
        if x1 - x0 > inner or y1 - y0 > inner:
            return None  # two balls: the picture was taken between two partial repaints
        if x0 > 5 and x1 < 608 and x1 - x0 != inner:
            return None
        left = x1 - inner - 1 if x1 < 608 else x0 - 1
        top = y1 - inner - 1 if y0 <= 0 else y0 - 1
        return left, top

    def paddle_top(self, shot=None):
        """The paddle's Top read from its red inside, or None if no part is in the court."""
        shot = shot or self.shot()
        found, _ = self.logical_box(shot, RED, (0, 0, PADDLE_SIZE[0], 400))
        if not found:
            return None
        _, y0, _, y1 = found
        return y1 - (PADDLE_SIZE[1] - 2) if y0 <= 0 else y0 - 1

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

    def close(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(3)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class GameTestCase(unittest.TestCase):
    """One X server for the class, a fresh program for each test."""

    PROGRAM = None
    SCREEN = (1280, 1024)
    WINDOW_MANAGER = False

    @classmethod
    def setUpClass(cls):
        cls.session = XSession(*cls.SCREEN, window_manager=cls.WINDOW_MANAGER)

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    def start(self, **kwargs):
        game = Game(self.session, self.PROGRAM, **kwargs)
        self.addCleanup(game.close)
        return game

    def setUp(self):
        # Leave the pointer somewhere harmless, so no program starts under it.
        self.session.run(["xdotool", "mousemove", "5", "5"])


def main():
    GameTestCase.PROGRAM = program_path()
    unittest.main(verbosity=2)
