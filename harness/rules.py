# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The rally rules in Python, for the tests that predict the ball's flight.

`Rally` follows the game's own rules step by step: a serve, a step of play in its seven
steps, and the paddle's height taken as it is given. RulesModel.MatchesTRally compares it
with the real library on a table of scripted games, so the tests that rely on it predict
what the program does.

The rules' fixed numbers are the library's own: the build writes them from game/TRally.h
into rally_numbers.py at the top of the build folder, which is found through
$ZABROLO_BUILD (ctest sets it), else from a path on the command line inside a build folder
(the program under test, say), else in build/ of the source tree. They are read when
one is first used, so that the harness imports, and runs what needs no numbers, without
a build (python3 -m harness.xrun).
"""

import copy as _copy
import functools as _functools
import importlib.util as _importlib_util
import os as _os
import sys as _sys
import types as _types

NUMBERS_FILE = "rally_numbers.py"

# The command line as it was when the harness was imported, before a test's main() took
# the program off it: the build folder is looked for from it when the numbers are needed.
_ARGS = list(_sys.argv[1:])

INT32_MIN, INT32_MAX = -2**31, 2**31 - 1

# A paddle height within the court, where the pointer can put it, at which no ball is ever
# returned: a return would need Balle.Top of OUT_OF_REACH - 9 (386) or more, and on its grid
# from the serve point the ball turns at the bottom wall by 385. The C++ tests' OutOfReach
# is the same height.
OUT_OF_REACH = 395


def _build_dirs():
    if _os.environ.get("ZABROLO_BUILD"):
        yield _os.environ["ZABROLO_BUILD"]
    paths = [arg.split("=", 1)[-1] for arg in _ARGS]
    paths.append(_os.environ.get("ZABROLO", ""))
    for path in filter(_os.path.exists, paths):
        folder = _os.path.abspath(path)
        if not _os.path.isdir(folder):
            folder = _os.path.dirname(folder)
        while _os.path.dirname(folder) != folder:
            yield folder
            folder = _os.path.dirname(folder)
    yield _os.path.join(_os.path.dirname(_os.path.dirname(_os.path.abspath(__file__))), "build")


@_functools.cache
def _numbers():
    """The build's rally_numbers.py, read the first time a number is asked for: the harness
    itself imports without a build."""
    for folder in _build_dirs():
        path = _os.path.join(folder, NUMBERS_FILE)
        if _os.path.isfile(path):
            found = _importlib_util.spec_from_file_location("rally_numbers", path)
            module = _importlib_util.module_from_spec(found)
            found.loader.exec_module(module)
            return module
    raise ImportError("the rules' numbers come from the build's %s: build the game first "
                      "(cmake --build build), or set ZABROLO_BUILD to its build folder"
                      % NUMBERS_FILE)


@_functools.cache
def _rules():
    """The rules' numbers by the names the harness gives them."""
    n = _numbers()
    draws = range(n.SPEED_DRAWS)
    return _types.SimpleNamespace(
        SERVE_POINT=(n.SERVE_LEFT, n.SERVE_TOP),
        START_BALL_BOX=n.BALL_START,  # (Left, Top, Width, Height) before the first serve
        START_PADDLE_BOX=n.PADDLE_START,
        START_BALL=n.BALL_START[:2],
        START_PADDLE=n.PADDLE_START[1],
        BALL_SIZE=n.BALL_START[2],
        PADDLE_SIZE=n.PADDLE_START[2:],
        RIGHT_WALL=n.RIGHT_WALL,
        MISS_LINE=n.MISS_LINE,
        TOP_WALL=n.TOP_WALL,
        BOTTOM_WALL=n.BOTTOM_WALL,
        PADDLE_LEFT=n.PADDLE_START[0],
        # A return needs |Balle.Left - Raquette.Left| < REACH_X and the centres, Balle.Top
        # + BALL_CENTRE and Raquette.Top + PADDLE_CENTRE, less than REACH_Y apart.
        REACH_X=n.REACH_X,
        REACH_Y=n.REACH_Y,
        BALL_CENTRE=n.BALL_CENTRE,
        PADDLE_CENTRE=n.PADDLE_CENTRE,
        # Every speed a serve can draw, as (DeltaX, DeltaY).
        SERVE_SPEEDS=[(n.SLOWEST_SPEED + dy + extra, n.SLOWEST_SPEED + dy)
                      for dy in draws for extra in draws])


def __getattr__(name):
    # The numbers' names (rules.MISS_LINE, from harness.rules import START_BALL), read
    # when first used; Python's own questions (__path__...) need no build to answer.
    if not name.startswith("_"):
        try:
            return getattr(_rules(), name)
        except AttributeError:
            pass
    raise AttributeError("module %r has no attribute %r" % (__name__, name))


def level_with(top):
    """The paddle height that puts the paddle's centre level with a ball's at this top."""
    r = _rules()
    return top + r.BALL_CENTRE - r.PADDLE_CENTRE


class Random:
    """The game's serve generator: a 32-bit linear congruential generator from a fixed
    state, drawing by multiply-and-shift with rejection of the biased low values."""

    def __init__(self):
        self.state = _numbers().RANDOM_SEED

    def _next(self):
        n = _numbers()
        self.state = (self.state * n.RANDOM_MULTIPLIER + n.RANDOM_INCREMENT) & 0xFFFFFFFF
        return self.state

    def draw(self, n):
        """A uniform integer in 0..n-1."""
        m = self._next() * n
        low = m & 0xFFFFFFFF
        if low < n:
            threshold = (2**32 - n) % n
            while low < threshold:
                m = self._next() * n
                low = m & 0xFFFFFFFF
        return m >> 32


class Rally:
    """One rally's state, changed by launch(), tick() and move_paddle() as the game does."""

    def __init__(self, left=None, top=None, dx=0, dy=0, paddle=None, score=0, running=False):
        """The ball and the paddle where they stand before the first serve unless given."""
        r = _rules()
        self.left = r.START_BALL[0] if left is None else left
        self.top = r.START_BALL[1] if top is None else top
        self.dx, self.dy = dx, dy
        self.paddle = r.START_PADDLE if paddle is None else paddle
        self.score = score
        self.running = running
        self.random = Random()

    def copy(self):
        twin = _copy.copy(self)
        twin.random = _copy.copy(self.random)
        return twin

    @property
    def ball(self):
        return self.left, self.top

    def launch(self, speeds=None):
        """A serve. The speeds come from the game's generator unless given as (dx, dy)."""
        self.score = 0
        self.left, self.top = _rules().SERVE_POINT
        if speeds is None:
            n = _numbers()
            self.dy = n.SLOWEST_SPEED + self.random.draw(n.SPEED_DRAWS)
            self.dx = self.random.draw(n.SPEED_DRAWS) + self.dy
        else:
            self.dx, self.dy = speeds
        self.running = True

    def tick(self):
        """One step of play; returns (returned, ended)."""
        r = _rules()
        returned = ended = False
        self.left += self.dx
        if self.left > r.RIGHT_WALL:
            self.dx = -self.dx
        if self.left < r.MISS_LINE:
            self.running = False
            ended = True
        # The return is judged on the height from before this step's vertical move.
        if (abs(self.left - r.PADDLE_LEFT) < r.REACH_X and
                abs((self.top + r.BALL_CENTRE) - (self.paddle + r.PADDLE_CENTRE)) < r.REACH_Y):
            self.dx = -self.dx
            self.score = min(self.score + 1, INT32_MAX)
            returned = True
        self.top += self.dy
        if self.top < r.TOP_WALL:
            self.dy = -self.dy
        if self.top > r.BOTTOM_WALL:
            self.dy = -self.dy
        return returned, ended

    def move_paddle(self, y):
        if not INT32_MIN <= y <= INT32_MAX:
            raise ValueError("a paddle height beyond 32 bits: %d" % y)
        self.paddle = y


def flight(speeds, paddle=None, limit=5000):
    """The ball's positions tick by tick after a serve of these speeds, the paddle held at
    one height (or out of reach), until the ball is lost or limit steps have been played.

    The first position is the serve point; when the ball is lost, the last one is where
    it stops.
    """
    rally = Rally(paddle=OUT_OF_REACH if paddle is None else paddle)
    rally.launch(speeds)
    path = [rally.ball]
    for _ in range(limit):
        rally.tick()
        path.append(rally.ball)
        if not rally.running:
            break
    return path


def walk(rally, limit):
    """The rally step by step with no return on the way: yields (steps, state) from 0
    steps on, each state a rally of its own, until the ball is lost or after limit steps."""
    rally = rally.copy()
    rally.paddle = OUT_OF_REACH
    yield 0, rally.copy()
    for n in range(1, limit + 1):
        rally.tick()
        if not rally.running:
            return
        yield n, rally.copy()


def return_height(rally, limit=1000):
    """Balle.Top that the return test will judge when the ball, on its way back, next
    comes within the paddle's horizontal reach; None if it is lost first.

    A paddle at level_with() this height has its centre level with the ball's.
    """
    rally = rally.copy()
    rally.paddle = OUT_OF_REACH
    for _ in range(limit):
        if not rally.running:
            return None
        top, coming_back = rally.top, rally.dx < 0
        rally.tick()
        if coming_back and abs(rally.left - _rules().PADDLE_LEFT) < _rules().REACH_X:
            return top
    return None
