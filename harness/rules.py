"""The rally rules in Python, for the tests that predict the ball's flight.

`Rally` follows the game's own rules step by step: a serve, a step of play in its seven
steps, and the paddle's height taken as it is given. RulesModel.MatchesTRally compares it
with the real library on a table of scripted games, so the tests that rely on it predict
what the program does.
"""

import copy as _copy

INT32_MIN, INT32_MAX = -2**31, 2**31 - 1

SERVE_POINT = (5, 180)
START_BALL = (0, 168)
START_PADDLE = 336
RIGHT_WALL = 590
MISS_LINE = -2
TOP_WALL = 0
BOTTOM_WALL = 380
PADDLE_LEFT = 0
REACH_X = 10           # |Balle.Left - Raquette.Left| < 10
REACH_Y = 20           # |(Balle.Top + 10) - (Raquette.Top + 20)| < 20
BALL_CENTRE = 10
PADDLE_CENTRE = 20

# Every speed a serve can draw, as (DeltaX, DeltaY).
SERVE_SPEEDS = [(dy + extra, dy) for dy in range(3, 7) for extra in range(4)]

# A paddle height at which no ball is ever returned.
NO_PADDLE = INT32_MAX
# The same within the court, where the pointer can put it: a return would need Balle.Top
# 386 or more, and the ball turns at the bottom wall by 385.
OUT_OF_REACH = 395


class Random:
    """The game's serve generator: a 32-bit linear congruential generator from a fixed
    state, drawing by multiply-and-shift with rejection of the biased low values."""

    def __init__(self):
        self.state = 0x5A6B7C8D

    def _next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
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
            self.dy = 3 + self.random.draw(4)
            self.dx = self.random.draw(4) + self.dy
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
    one height (or nowhere), until the ball is lost or limit steps have been played.

    The first position is the serve point; when the ball is lost, the last one is where
    it stops.
    """
    rally = Rally(paddle=NO_PADDLE if paddle is None else paddle)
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
    rally.paddle = NO_PADDLE
    yield 0, rally.copy()
    for n in range(1, limit + 1):
        rally.tick()
        if not rally.running:
            return
        yield n, rally.copy()


def return_height(rally, limit=1000):
    """Balle.Top that the return test will judge when the ball, on its way back, next
    comes within the paddle's horizontal reach; None if it is lost first.

    A paddle at this height minus 10 has its centre level with the ball's.
    """
    rally = rally.copy()
    rally.paddle = NO_PADDLE
    for _ in range(limit):
        if not rally.running:
            return None
        top, coming_back = rally.top, rally.dx < 0
        rally.tick()
        if coming_back and abs(rally.left - PADDLE_LEFT) < REACH_X:
            return top
    return None
