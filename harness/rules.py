"""The rally rules in Python, for the tests that predict the ball's flight.

`Rally` follows the game's own rules step by step: a serve, a step of play in its seven
steps, and the paddle's height taken as it is given. RulesModel.MatchesTRally compares it
with the real library on a table of scripted games, so the tests that rely on it predict
what the program does.

The rules' fixed numbers are the library's own: the build writes them from game/TRally.h
into rally_numbers.py at the top of the build folder, which is found through
$ZABROLO_BUILD (ctest sets it), else from a path on the command line inside a build folder
(the program under test, say), else in build/ of the source tree.
"""

import copy as _copy
import importlib.util as _importlib_util
import os as _os
import sys as _sys

NUMBERS_FILE = "rally_numbers.py"


def _build_dirs():
    if _os.environ.get("ZABROLO_BUILD"):
        yield _os.environ["ZABROLO_BUILD"]
    paths = [arg.split("=", 1)[-1] for arg in _sys.argv[1:]]
    paths.append(_os.environ.get("ZABROLO", ""))
    for path in filter(_os.path.exists, paths):
        folder = _os.path.abspath(path)
        if not _os.path.isdir(folder):
            folder = _os.path.dirname(folder)
        while _os.path.dirname(folder) != folder:
            yield folder
            folder = _os.path.dirname(folder)
    yield _os.path.join(_os.path.dirname(_os.path.dirname(_os.path.abspath(__file__))), "build")


def _load_numbers():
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


_numbers = _load_numbers()

INT32_MIN, INT32_MAX = -2**31, 2**31 - 1

SERVE_POINT = (_numbers.SERVE_LEFT, _numbers.SERVE_TOP)
START_BALL_BOX = _numbers.BALL_START      # (Left, Top, Width, Height) before the first serve
START_PADDLE_BOX = _numbers.PADDLE_START
START_BALL = START_BALL_BOX[:2]
START_PADDLE = START_PADDLE_BOX[1]
BALL_SIZE = _numbers.BALL_START[2]
PADDLE_SIZE = _numbers.PADDLE_START[2:]
RIGHT_WALL = _numbers.RIGHT_WALL
MISS_LINE = _numbers.MISS_LINE
TOP_WALL = _numbers.TOP_WALL
BOTTOM_WALL = _numbers.BOTTOM_WALL
PADDLE_LEFT = _numbers.PADDLE_START[0]
# A return needs |Balle.Left - Raquette.Left| < REACH_X and the centres, Balle.Top +
# BALL_CENTRE and Raquette.Top + PADDLE_CENTRE, less than REACH_Y apart.
REACH_X = _numbers.REACH_X
REACH_Y = _numbers.REACH_Y
BALL_CENTRE = _numbers.BALL_CENTRE
PADDLE_CENTRE = _numbers.PADDLE_CENTRE

# Every speed a serve can draw, as (DeltaX, DeltaY).
_DRAWS = range(_numbers.SPEED_DRAWS)
SERVE_SPEEDS = [(_numbers.SLOWEST_SPEED + dy + extra, _numbers.SLOWEST_SPEED + dy)
                for dy in _DRAWS for extra in _DRAWS]

# A paddle height within the court, where the pointer can put it, at which no ball is ever
# returned: a return would need Balle.Top of OUT_OF_REACH - 9 (386) or more, and on its grid
# from the serve point the ball turns at the bottom wall by 385. The C++ tests' OutOfReach
# is the same height.
OUT_OF_REACH = 395


def level_with(top):
    """The paddle height that puts the paddle's centre level with a ball's at this top."""
    return top + BALL_CENTRE - PADDLE_CENTRE


class Random:
    """The game's serve generator: a 32-bit linear congruential generator from a fixed
    state, drawing by multiply-and-shift with rejection of the biased low values."""

    def __init__(self):
        self.state = _numbers.RANDOM_SEED

    def _next(self):
        self.state = ((self.state * _numbers.RANDOM_MULTIPLIER + _numbers.RANDOM_INCREMENT)
                      & 0xFFFFFFFF)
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

    def __init__(self, left=START_BALL[0], top=START_BALL[1], dx=0, dy=0,
                 paddle=START_PADDLE, score=0, running=False):
        self.left, self.top = left, top
        self.dx, self.dy = dx, dy
        self.paddle = paddle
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
        self.left, self.top = SERVE_POINT
        if speeds is None:
            self.dy = _numbers.SLOWEST_SPEED + self.random.draw(_numbers.SPEED_DRAWS)
            self.dx = self.random.draw(_numbers.SPEED_DRAWS) + self.dy
        else:
            self.dx, self.dy = speeds
        self.running = True

    def tick(self):
        """One step of play; returns (returned, ended)."""
        returned = ended = False
        self.left += self.dx
        if self.left > RIGHT_WALL:
            self.dx = -self.dx
        if self.left < MISS_LINE:
            self.running = False
            ended = True
        # The return is judged on the height from before this step's vertical move.
        if (abs(self.left - PADDLE_LEFT) < REACH_X and
                abs((self.top + BALL_CENTRE) - (self.paddle + PADDLE_CENTRE)) < REACH_Y):
            self.dx = -self.dx
            self.score = min(self.score + 1, INT32_MAX)
            returned = True
        self.top += self.dy
        if self.top < TOP_WALL:
            self.dy = -self.dy
        if self.top > BOTTOM_WALL:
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
        if coming_back and abs(rally.left - PADDLE_LEFT) < REACH_X:
            return top
    return None
