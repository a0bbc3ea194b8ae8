"""The Windows installer in a fresh Wine prefix: installed silently (/S) under Program
Files with a Start-menu shortcut and an entry among the installed programs, the installed
game started and its window seen, and its uninstaller (also /S) leaving no file, shortcut
or entry behind.

usage: test_installer.py zabrolo-VERSION-win64.exe [unittest options]"""

import os

import harness

UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"


def files(root):
    """Every file and folder below root, as paths relative to it."""
    found = set()
    for folder, folders, names in os.walk(root):
        for name in folders + names:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def temporary(path):
    """A path in a user's temporary folder (users/NAME/Temp, or AppData/Local/Temp): the
    uninstaller runs from a copy of itself there, which Windows removes at its next start."""
    parts = path.split(os.sep)
    return parts[0] == "users" and ("Temp" in parts[2:3] or parts[2:5] == ["AppData", "Local",
                                                                           "Temp"])


class InstallerTest(harness.WineGameTestCase):
    WINDOW_MANAGER = False

    def uninstall_entries(self):
        """The entries under Windows' list of installed programs, as `reg query` prints
        them (the keys and their values)."""
        out = self.session.run(["wine", "reg", "query", UNINSTALL_KEY, "/s"], check=False)
        return out.decode(errors="replace")

    def test_install_play_and_uninstall(self):
        self.assertTrue(os.path.isfile(self.PROGRAM), "no installer at %s" % self.PROGRAM)
        drive_c = self.session.drive_c()
        before = files(drive_c)
        entries_before = self.uninstall_entries()

        self.assertEqual(self.session.wine([self.PROGRAM, "/S"], timeout=300), 0,
                         self.session.log("wine"))
        added = {path for path in files(drive_c) - before if not temporary(path)}
        games = [path for path in added if os.path.basename(path).lower() == "zabrolo.exe"]
        self.assertEqual(len(games), 1, "not one zabrolo.exe installed: %r" % sorted(added))
        game_path = games[0]
        self.assertEqual(game_path.split(os.sep)[0], "Program Files",
                         "installed elsewhere than under Program Files: %s" % game_path)
        install_dir = os.path.join("Program Files", game_path.split(os.sep)[1])
        shortcuts = [path for path in added
                     if path.startswith(os.path.join("ProgramData", "Microsoft", "Windows",
                                                     "Start Menu")) and path.endswith(".lnk")]
        self.assertTrue(shortcuts, "no shortcut in the Start menu: %r" % sorted(added))
        uninstallers = [path for path in added if path.startswith(install_dir + os.sep) and
                        os.path.basename(path).lower().startswith("uninstall") and
                        path.lower().endswith(".exe")]
        self.assertEqual(len(uninstallers), 1, "not one uninstaller: %r" % sorted(added))
        entries = self.uninstall_entries()
        self.assertNotEqual(entries, entries_before, "no entry among the installed programs")
        self.assertIn("Zabrolo", entries.replace(entries_before, ""))

        # The installed game starts, shows its window painted, and ends on "Quitter".
        game = harness.WineGame(self.session, os.path.join(drive_c, game_path), timeout=60)
        self.addCleanup(game.close)
        self.assertEqual(game.device_size, (609, 457))
        game.click_centre(harness.QUITTER_BOX)
        self.assertEqual(game.wait_exit(20), 0)

        # The uninstaller copies itself away, starts the copy and returns at once: wait
        # for the files to go.
        self.assertEqual(self.session.wine([os.path.join(drive_c, uninstallers[0]), "/S"]), 0,
                         self.session.log("wine"))
        def left():
            return sorted(path for path in files(drive_c) - before if not temporary(path))
        try:
            harness.wait_for(lambda: not left(), 60, "the uninstaller to remove every file")
        except AssertionError:
            pass
        self.assertEqual(left(), [], "left behind by the uninstaller")
        harness.wait_for(lambda: self.uninstall_entries() == entries_before, 30,
                         "the entry among the installed programs to go")

if __name__ == "__main__":
    harness.main()
