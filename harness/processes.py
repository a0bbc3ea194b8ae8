# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""Starting and ending the processes a test runs."""

import ctypes
import os
import signal
import subprocess


def die_with_parent():
    """Runs in a child before exec: the kernel ends it when the test process dies, even
    when the test itself is killed (a CTest timeout) and cannot clean up."""
    try:
        libc = ctypes.CDLL(None, use_errno=True)
        libc.prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG
    except (OSError, AttributeError):
        pass


def stop(process, grace=3.0):
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(grace)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def log_tail(folder, name, limit=2000):
    """The end of the log NAME.log that a process of the harness writes into folder."""
    try:
        with open(os.path.join(folder, name + ".log"), "rb") as f:
            return f.read().decode(errors="replace")[-limit:]
    except OSError:
        return ""
