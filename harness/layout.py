# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""Where the window's parts are and what colours they show, in logical pixels."""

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

# A free spot of blue background below the court, between the two buttons.
STRIP_SPOT = (180, 430)
