# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""A Windows build of the game under Wine on a WineSession's X server: Wine shows its window
as an X11 window, so it is found, driven and read back as XGame does it."""

from ..layout import COURT_BOX
from ..wait import wait_for
from ..x11.game import XGame

# The caption's height, in device pixels, that Wine counts into a window's frame above the
# client area with its default metrics (and no theme); nothing is drawn of it on a bare X
# server, where the client area alone shows.
CAPTION = 23


class WineGame(XGame):
    """zabrolo.exe run by Wine's loader on a WineSession.

    The process is Wine's (its pid is the window's _NET_WM_PID, its exit status the
    program's); the X window is the client area alone, below the caption that Wine
    counts into the window's frame but leaves to a window manager to draw, so its place
    is read from the server (XGame's _place), never taken from the form.
    """

    def __init__(self, session, program, scale=None, **kwargs):
        """scale defaults to the one the session's dots per inch give."""
        self._held = set()
        super().__init__(session, program, scale=scale or session.log_pixels / 96, **kwargs)

    def _scale_env(self, scale):
        # The screen's dots per inch scale the window already; Qt's factor does the rest.
        return super()._scale_env(scale / (self.session.log_pixels / 96))

    def _spawn(self, argv, env, log):
        # Wine keeps the Unix QT_ variables from Windows programs, so that a Linux Qt's
        # settings do not reach them, and passes WINEQT_ ones on as QT_.
        env = {("WINE" + name if name.startswith("QT_") else name): value
               for name, value in env.items()}
        return super()._spawn(argv, env, log)

    def _command(self, program):
        return ["wine", program]

    def move_screen(self, x, y):
        self.move_over_strip(x, y, super().move_screen, self.pointer, self._held)

    def move(self, x, y):
        left, top, width, height = COURT_BOX
        target = self.screen(x, y)
        if not (left <= x < left + width and top <= y < top + height and
                self.entering(*target, self.pointer, self._held)):
            self.move_screen(*target)
            return
        # Into the court from outside. Windows folds the moves that a busy program has not
        # read yet into one, which then only enters the window, however the pointer came in:
        # move along the target's row until the paddle shows its height, then onto the
        # target. Each move there puts the paddle at the same height.
        beside = (target[0] + (-1 if x == left + width - 1 else 1), target[1])
        moves = [target, beside]

        def followed():
            moves.reverse()
            XGame.move_screen(self, *moves[0])
            return self.paddle_top() == y

        wait_for(followed, 10, "the paddle to follow the pointer into the court at %d" % y,
                 interval=0.05)
        XGame.move_screen(self, *target)

    def shot(self):
        try:
            return super().shot()
        except RuntimeError as failure:
            if "BadMatch" not in str(failure):
                raise
        # Wine unmaps and maps its X window itself as the Windows window's state changes
        # (a restore after the window manager's minimise, say): the picture once it shows.
        self.wait_viewable(10, "the window to show again")
        return super().shot()

    def barrier(self, timeout=10):
        # Wine may put the repaints of one focus move on the screen in more than one piece:
        # wait, after the first change, until two pictures in a row agree.
        super().barrier(timeout)
        rows = [self.strip_rows(self.shot())]

        def settled():
            rows.append(self.strip_rows(self.shot()))
            return rows[-1] == rows[-2]

        wait_for(settled, timeout, "the controls' picture to settle after Tab")

    def press(self, button=1):
        super().press(button)
        self._held.add(button)

    def release(self, button=1):
        super().release(button)
        self._held.discard(button)
