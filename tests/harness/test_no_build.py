# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The harness with no build beside it, as in a fresh clone: it imports and runs a command
under an X server of its own (python3 -m harness.x11.xrun), and only a use of the rules'
numbers asks for the build, saying how to make it."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HARNESS = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__)))), "harness")


class NoBuildTest(unittest.TestCase):
    def setUp(self):
        # A tree of the harness alone: no build/ beside it, none named by the environment.
        self.tree = tempfile.mkdtemp(prefix="zabrolo-no-build-")
        self.addCleanup(shutil.rmtree, self.tree, ignore_errors=True)
        shutil.copytree(HARNESS, os.path.join(self.tree, "harness"),
                        ignore=shutil.ignore_patterns("__pycache__"))
        self.env = {k: v for k, v in os.environ.items() if k not in ("ZABROLO", "ZABROLO_BUILD")}
        self.env.update(PYTHONPATH=self.tree, PYTHONDONTWRITEBYTECODE="1")

    def python(self, *args):
        return subprocess.run([sys.executable, *args], cwd=self.tree, env=self.env,
                              capture_output=True, text=True, timeout=60)

    def test_xrun_runs_a_command_under_its_own_display(self):
        # The command's status comes back, and it saw the session's display.
        done = self.python("-m", "harness.x11.xrun", "--", "sh", "-c",
                           'case "$DISPLAY" in :*) exit 7 ;; esac; exit 1')
        self.assertEqual(done.returncode, 7, done.stderr)

    def test_the_rules_numbers_ask_for_the_build(self):
        done = self.python("-c", "import harness.rules; harness.rules.MISS_LINE")
        self.assertNotEqual(done.returncode, 0)
        last = done.stderr.strip().splitlines()[-1]
        self.assertTrue(last.startswith("ImportError: "), done.stderr)
        self.assertIn("rally_numbers.py", last)
        self.assertIn("ZABROLO_BUILD", last)


if __name__ == "__main__":
    unittest.main(verbosity=2)
