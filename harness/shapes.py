# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The ball and the paddle read from a picture of the window, by one rule.

A shape's black outline is 1 pixel wide, so its fill starts 1 pixel inside its box: the
ball's yellow spans its inner 18 x 18 pixels, the paddle's red its inner 3 x 38. A side
cut off by the court's edges, or of the ball hidden by the paddle, is read from the
other side. Positions are the window's logical pixels; scale is the screen's device
pixels per logical pixel.
"""

from . import rules
from .layout import COURT_BOX, RED, YELLOW

_COURT_RIGHT = COURT_BOX[2] - 1


def device(logical, scale=1):
    return int(round(logical * scale))


def logical_box(shot, colour, box, scale=1):
    """Bounding box (x0, y0, x1, y1, inclusive) of a colour in logical pixels, and the
    count of its device pixels; (None, 0) if it is not there."""
    x, y, w, h = box
    found, count = shot.find(colour, (device(x, scale), device(y, scale), device(w, scale),
                                      device(h, scale)))
    if not found:
        return None, 0
    return (int(found[0] // scale), int(found[1] // scale), int((found[2] + 1) // scale) - 1,
            int((found[3] + 1) // scale) - 1), count


def ball(shot, scale=1):
    """The ball's Left and Top, or None if it is not seen whole enough to tell, or twice
    (a picture taken between two partial repaints)."""
    found, _ = logical_box(shot, YELLOW, COURT_BOX, scale)
    if not found:
        return None
    x0, y0, x1, y1 = found
    fill = rules.BALL_SIZE - 2
    if x1 - x0 >= fill or y1 - y0 >= fill:
        return None
    # Narrower with neither edge of the court nor the paddle's column to cut it: torn.
    if x0 > rules.PADDLE_SIZE[0] and x1 < _COURT_RIGHT and x1 - x0 != fill - 1:
        return None
    left = x1 - fill if x1 < _COURT_RIGHT else x0 - 1
    top = y1 - fill if y0 <= 0 else y0 - 1
    return left, top


def ball_centre(position):
    """The centre of the ball whose Left and Top are given."""
    return position[0] + rules.BALL_SIZE // 2, position[1] + rules.BALL_SIZE // 2


def paddle_top(shot, scale=1):
    """The paddle's Top, or None if no part of it is in the court."""
    width, height = rules.PADDLE_SIZE
    found, _ = logical_box(shot, RED, (0, 0, width, COURT_BOX[3]), scale)
    if not found:
        return None
    _, y0, _, y1 = found
    return y1 - (height - 2) if y0 <= 0 else y0 - 1
