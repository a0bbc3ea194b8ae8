# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""What the toolkit says while the program starts goes out as it would without the
program's watch over the start (which keeps it back until the window system has opened):
each warning once, word for word, and the window shows."""

import os
import tempfile

import harness
import harness.x11

# (the environment, the warning's first line as the toolkit says it)
CASES = [
    ({"QT_STYLE_OVERRIDE": "nosuchstyle"},
     "QApplication: invalid style override 'nosuchstyle' passed, ignoring it."),
    ({"XDG_RUNTIME_DIR": "{open folder}"},
     "QStandardPaths: wrong permissions on runtime directory {open folder}, 0755 instead of "
     "0700"),
]


class StartMessagesTest(harness.x11.XGameTestCase):

    def test_warnings_at_start_are_passed_on(self):
        for env, warning in CASES:
            with self.subTest(env=env):
                folder = tempfile.mkdtemp(prefix="zabrolo-open-")
                self.addCleanup(os.rmdir, folder)
                os.chmod(folder, 0o755)
                env = {name: value.replace("{open folder}", folder) for name, value in env.items()}
                warning = warning.replace("{open folder}", folder)
                game = self.start(extra_env=env)
                game.close()
                lines = game.output().splitlines()
                self.assertEqual(lines.count(warning), 1, lines)
                self.assertEqual(game.findings(), [])


if __name__ == "__main__":
    harness.main()
