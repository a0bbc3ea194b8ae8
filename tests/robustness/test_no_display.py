#!/usr/bin/env python3
"""Starts the game where no window system can be reached: it must say so in one line
on its error output and exit with a non-zero status, with no signal, no core dump and
none of the toolkit's own report.

usage: test_no_display.py PROGRAM"""

import os
import re
import resource
import subprocess
import sys
import tempfile

from harness import unused_display

LINE = re.compile(r"^zabrolo: cannot open display( \S+)?$")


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
    cases = [
        ("a display with no server", {"DISPLAY": ":%d" % number}),
        ("a display and screen with no server", {"DISPLAY": ":%d.0" % number}),
        ("no DISPLAY at all", {}),
        ("an empty DISPLAY", {"DISPLAY": ""}),
    ]
    base = {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE")}
    failures = []
    for name, extra in cases:
        with tempfile.TemporaryDirectory() as cwd:
            done = subprocess.run([program], env=dict(base, **extra), cwd=cwd,
                                  capture_output=True, text=True, timeout=60,
                                  preexec_fn=allow_core_dumps)
            cores = [f for f in os.listdir(cwd) if f.startswith("core")]
        lines = done.stderr.splitlines()
        problems = []
        if done.returncode < 0:
            problems.append("killed by signal %d" % -done.returncode)
        elif done.returncode == 0:
            problems.append("exit status 0")
        if cores:
            problems.append("core dump left: %s" % ", ".join(cores))
        if len(lines) != 1 or not LINE.match(lines[0]):
            problems.append("error output is not one 'zabrolo: cannot open display' line")
        if done.stdout:
            problems.append("something on the standard output")
        verdict = "FAIL" if problems else "PASS"
        print("%s: %s (%s): status %d, error output %r" % (
            verdict, name, extra.get("DISPLAY", "unset"), done.returncode, done.stderr))
        if problems:
            failures.append("%s: %s" % (name, "; ".join(problems)))
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
