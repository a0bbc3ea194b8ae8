#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""Starts the game where no window system can be reached, on X11 and on Wayland: it must
say so in one line on its error output, naming the display it could not open, and exit
with status 1, with no signal, no core dump and none of the toolkit's own report.

usage: test_no_display.py PROGRAM"""

import os
import resource
import subprocess
import sys
import tempfile

from harness.x11 import unused_display

def allow_core_dumps():
    # So that an abort would leave a core file behind, where the kernel's pattern
    # writes one into the working folder.
    resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    program = os.path.abspath(sys.argv[1])
    number = unused_display()
    runtime = tempfile.mkdtemp(prefix="zabrolo-run-")
    wayland = {"QT_QPA_PLATFORM": "wayland", "XDG_RUNTIME_DIR": runtime}
    # (what, the environment, the one line expected)
    cases = [
        ("a display with no server", {"DISPLAY": ":%d" % number},
         "zabrolo: cannot open display :%d" % number),
        ("a display and screen with no server", {"DISPLAY": ":%d.0" % number},
         "zabrolo: cannot open display :%d.0" % number),
        ("no DISPLAY at all", {}, "zabrolo: cannot open display"),
        ("an empty DISPLAY", {"DISPLAY": ""}, "zabrolo: cannot open display"),
        ("a Wayland display with no compositor", dict(wayland, WAYLAND_DISPLAY="wayland-%d" % number),
         "zabrolo: cannot open Wayland display wayland-%d" % number),
        ("Wayland with no WAYLAND_DISPLAY", wayland,
         "zabrolo: cannot open Wayland display wayland-0"),
    ]
    base = {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE",
                         "XDG_RUNTIME_DIR")}
    failures = []
    for name, extra, line in cases:
        with tempfile.TemporaryDirectory() as cwd:
            done = subprocess.run([program], env=dict(base, **extra), cwd=cwd,
                                  capture_output=True, text=True, timeout=60,
                                  preexec_fn=allow_core_dumps)
            cores = [f for f in os.listdir(cwd) if f.startswith("core")]
        lines = done.stderr.splitlines()
        problems = []
        if done.returncode < 0:
            problems.append("killed by signal %d" % -done.returncode)
        elif done.returncode != 1:
            problems.append("exit status %d, not 1" % done.returncode)
        if cores:
            problems.append("core dump left: %s" % ", ".join(cores))
        if lines != [line]:
            problems.append("error output is not the one line %r" % line)
        if done.stdout:
            problems.append("something on the standard output")
        verdict = "FAIL" if problems else "PASS"
        print("%s: %s (%s): status %d, error output %r" % (
            verdict, name, extra.get("DISPLAY", "unset"), done.returncode, done.stderr))
        if problems:
            failures.append("%s: %s" % (name, "; ".join(problems)))
    os.rmdir(runtime)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
