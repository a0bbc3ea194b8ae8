# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""Follows a rally through the pictures of the window, with the rules' model."""

from . import rules
from .rules import Rally, return_height, walk

# Most steps that may lie between two pictures.
MAX_STEPS_BETWEEN = 60


class Tracker:
    """Tells from one picture of the ball to the next how many steps were played and
    where the rally stands, and so where the ball will come back to the paddle.

    A return, a serve or a picture that fits more than one way loses the way; it is
    found again from the next two pictures.
    """

    def __init__(self):
        self.state = None   # a rules.Rally once known
        self.speeds = None  # |DeltaX|, |DeltaY| once known
        self.last = None    # (position, time) of the last picture
        self.steps = 0      # steps counted between matched pictures
        self.seconds = 0.0  # and the time they took

    def serve(self):
        self.state = self.speeds = self.last = None

    def candidates(self, before):
        if self.state is not None:
            return [self.state]
        speeds = [self.speeds] if self.speeds else rules.SERVE_SPEEDS
        return [Rally(before[0], before[1], sx * dx, sy * dy, running=True)
                for dx, dy in speeds for sx in (1, -1) for sy in (1, -1)]

    def see(self, position, when):
        """A picture taken at when shows the ball at position (Left, Top), or not at all
        (None)."""
        if position is None:
            self.last = self.state = None
            return
        if self.last is not None:
            before, then = self.last
            matches = []
            for start in self.candidates(before):
                for n, end in walk(start, MAX_STEPS_BETWEEN - 1):
                    if end.ball == position:
                        matches.append((n, end))
                        break
            if len(matches) == 1:
                n, self.state = matches[0]
                self.speeds = (abs(self.state.dx), abs(self.state.dy))
                self.steps += n
                self.seconds += when - then
            else:
                self.state = None
        self.last = (position, when)

    def return_height(self):
        """Balle.Top when the ball next comes back within the paddle's reach, or None."""
        return None if self.state is None else return_height(self.state)
