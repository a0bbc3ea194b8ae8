"""An X server of our own (Xvfb on a free display) with the game running in it,
driven through xdotool and looked at through xwd. Standard library only."""

import os
import re
import subprocess
import tempfile
import time

# Where the window and its controls are, at the designed size and with nothing
# scrolled, relative to the window's top-left corner.
WINDOW_POS = (288, 236)
WINDOW_SIZE = (609, 457)
COURT = (0, 0, 609, 400)
LANCER = (53, 428)
QUITTER = (300, 428)
SCORE_UP = (586, 415)
SCORE_DOWN = (586, 436)

# What the sanitizers and the toolkit print when something went wrong.
FINDINGS = re.compile(
    r"ERROR: (Address|Leak)Sanitizer|runtime error:|ASSERT failure|Recursive repaint")


class XSession:
    def __init__(self, screen="1280x1024x24"):
        self._dir = tempfile.mkdtemp(prefix="zabrolo-x-")
        read_fd, write_fd = os.pipe()
        self._xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", screen,
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self._dir, "xvfb.log"), "wb"))
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start: " + self._log("xvfb.log"))
        self.env = dict(os.environ, DISPLAY=":" + number, QT_QPA_PLATFORM="xcb")
        self.env.pop("WAYLAND_DISPLAY", None)
        self.program = None
        self.window = None
        self._runs = 0

    def _log(self, name):
        try:
            with open(os.path.join(self._dir, name), errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    # The program

    def start(self, command, timeout=60.0):
        """Starts the game (command is a list, possibly behind a wrapper such as
        valgrind) and waits for its window to be mapped."""
        self._runs += 1
        self.stderr_path = os.path.join(self._dir, "program-%d.err" % self._runs)
        self.program = subprocess.Popen(
            command, env=self.env, stdout=subprocess.DEVNULL,
            stderr=open(self.stderr_path, "wb"))
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.program.poll() is not None:
                raise RuntimeError("the program ended before showing its window, status %d:\n%s"
                                   % (self.program.returncode, self.stderr()))
            found = self.xdotool("search", "--onlyvisible", "--name", "^Zabrolo$", check=False)
            if found:
                self.window = found.split()[0]
                return self.window
            time.sleep(0.02)
        raise RuntimeError("no window after %.0f s" % timeout)

    def stderr(self):
        return self._log(os.path.basename(self.stderr_path)) if self.program else ""

    def findings(self):
        return [line for line in self.stderr().splitlines() if FINDINGS.search(line)]

    def alive(self):
        return self.program is not None and self.program.poll() is None

    def wait_exit(self, timeout):
        try:
            return self.program.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def rss_kib(self):
        with open("/proc/%d/status" % self.program.pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return 0

    # Input and output

    def xdotool(self, *args, check=True):
        done = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)
        if check and done.returncode != 0:
            raise RuntimeError("xdotool %s: %s" % (" ".join(args), done.stderr.strip()))
        return done.stdout.strip()

    def at(self, x, y):
        """Screen position of a point given relative to the window."""
        return WINDOW_POS[0] + x, WINDOW_POS[1] + y

    def click_at(self, x, y, button=1):
        sx, sy = self.at(x, y)
        self.xdotool("mousemove", str(sx), str(sy), "click", str(button))

    def geometry(self):
        out = self.xdotool("getwindowgeometry", "--shell", self.window)
        values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def restore_window(self, timeout=10.0):
        """Back to the designed place and size, and waits until the server says so."""
        self.xdotool("windowsize", self.window, str(WINDOW_SIZE[0]), str(WINDOW_SIZE[1]))
        self.xdotool("windowmove", self.window, str(WINDOW_POS[0]), str(WINDOW_POS[1]))
        return self.poll(lambda: self.geometry() == (*WINDOW_POS, *WINDOW_SIZE), timeout)

    def screenshot(self):
        return subprocess.run(["xwd", "-id", self.window, "-silent"], env=self.env,
                              capture_output=True, check=True).stdout

    @staticmethod
    def poll(condition, timeout, interval=0.02):
        deadline = time.monotonic() + timeout
        while True:
            if condition():
                return True
            if time.monotonic() >= deadline:
                return False
            time.sleep(interval)

    def close(self):
        if self.alive():
            self.program.kill()
            self.program.wait()
        self._xvfb.terminate()
        try:
            self._xvfb.wait(10)
        except subprocess.TimeoutExpired:
            self._xvfb.kill()
            self._xvfb.wait()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
