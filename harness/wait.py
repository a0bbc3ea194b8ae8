# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""Bounded polls: nothing waits a fixed time hoping that the program has caught up."""

import time

POLL_INTERVAL = 0.01


def wait_for(condition, timeout, what, interval=POLL_INTERVAL):
    """Polls condition() until it returns something true, and returns that; fails with
    AssertionError after timeout seconds. what says what was waited for."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError("timed out after %.1f s waiting for %s" % (timeout, what))
        time.sleep(interval)
