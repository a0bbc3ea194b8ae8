# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The Windows installer as a user meets it, each test in a fresh Wine prefix: installed
silently (/S) into Program Files\\Zabrolo with the zip's very files, a Start-menu link
"Zabrolo" to the installed game (read back from the .lnk) and one entry among the
installed programs (read back with `wine reg export`, which keeps the values' types and
their text exactly); an install again in the same place, into a folder with spaces and
accents, and elsewhere, always one install and one entry; nothing changed over an install
whose uninstaller fails, nor while the game runs; its pages in French on an English system,
and its uninstaller asking to close the game. The uninstaller leaves nothing behind.

usage: test_installer.py zabrolo-VERSION-win64.exe --zip ZIP --icon ICO --licence LICENSE
           --version X.Y.Z --failing-uninstaller EXE [--about-url URL] [unittest options]"""

import argparse
import glob
import hashlib
import math
import os
import shutil
import subprocess
import sys
import zipfile

import harness
import harness.wine
from harness.formats.pe import PortableExecutable, icon_digests, icon_images
from harness.formats.shell_link import ShellLink

ARGS = None

UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
ENTRY = UNINSTALL + r"\Zabrolo"
PROGRAM_FILES = r"C:\Program Files\Zabrolo"
# Elsewhere, where Windows' own names and a user's differ: spaces, an apostrophe, accents.
ELSEWHERE = r"C:\Jeux d'été\Zabrolo"
LINK = r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Zabrolo.lnk"
REG_SZ, REG_DWORD = "REG_SZ", "REG_DWORD"
# NSIS's status for an install or uninstall that its script gave up.
ABORTED = 2
# What tests/windows/failing_uninstaller.c writes into the temporary folder.
FAILING_UNINSTALLER_MARK = "zabrolo-failing-uninstaller.txt"


def files(root):
    """{path below root: (size, SHA-256)} of every file below root, and None for every
    folder."""
    found = {}
    for folder, folders, names in os.walk(root):
        for name in folders:
            found[os.path.relpath(os.path.join(folder, name), root)] = None
        for name in names:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                digest = hashlib.sha256(f.read()).hexdigest()
            found[os.path.relpath(path, root)] = (os.path.getsize(path), digest)
    return found


def temporary(path):
    """Whether a path below drive C: is in a user's temporary folder, where the uninstaller
    runs from a copy of itself that Windows removes at its next start."""
    parts = path.split(os.sep)
    return parts[0] == "users" and ("Temp" in parts[2:3] or parts[2:5] == ["AppData", "Local",
                                                                           "Temp"])


def french_strings(test, program):
    """The version information's strings of a program, which must be in French alone."""
    info = program.version_info()
    test.assertEqual([language for language, _ in info.translations], [0x040C], "languages")
    return info.tables["040C%04X" % info.translations[0][1]]


def read_reg_export(text):
    """{value name: (type, value)} of the one key of a `reg export` file."""
    values = {}
    for line in text.splitlines():
        if not line.startswith('"'):
            continue
        name, _, value = line[1:].partition('"=')
        if value.startswith('"'):
            values[name] = (REG_SZ, value[1:-1].replace('\\"', '"').replace("\\\\", "\\"))
        elif value.startswith("dword:"):
            values[name] = (REG_DWORD, int(value[len("dword:"):], 16))
        else:
            values[name] = (value.split(":")[0], value)
    return values


class InstallerTest(harness.wine.WineGameTestCase):
    WINDOW_MANAGER = False
    # Low enough that the installer's pages, in the middle of the screen, leave the game's
    # "Quitter" free.
    SCREEN = (1280, 800)

    # A fresh prefix for each test, so that one test's failure leaves the next nothing.
    @classmethod
    def setUpClass(cls):
        pass

    @classmethod
    def tearDownClass(cls):
        pass

    def setUp(self):
        self.session = self.new_session()
        self.addCleanup(self.session.close)
        super().setUp()
        # The user's own folder, which the game is installed into and which stays.
        os.makedirs(os.path.dirname(self.unix(ELSEWHERE)))
        self.before = self.state()

    def unix(self, windows_path):
        """Where a path of the prefix's drive C: is for Linux."""
        drive, _, rest = windows_path.partition("\\")
        self.assertEqual(drive, "C:", windows_path)
        return self.session.drive_c(*rest.split("\\"))

    def wine(self, *args, timeout=120):
        """Runs a Windows program to its end and returns its status. Wine quotes every
        argument with a space in it, and NSIS takes /D= and _?= unquoted only: those are
        passed as the words they are made of, which Wine joins with spaces again."""
        words = [word for arg in args[1:] for word in arg.split(" ")]
        return self.session.wine([args[0], *words], timeout=timeout)

    def install(self, *options):
        status = self.wine(self.PROGRAM, "/S", *options, timeout=300)
        self.assertEqual(status, 0, self.session.log("wine"))

    def uninstall(self, folder):
        """Uninstalls silently as Windows does: the uninstaller starts a copy of itself,
        which removes the install, and returns at once."""
        self.assertEqual(self.wine(self.unix(folder + r"\Uninstall.exe"), "/S"), 0)
        harness.wait_for(lambda: not self.uninstaller_copies(), 60,
                         "the uninstaller's copy to end")

    def uninstall_in_place(self, folder):
        """Uninstalls silently, waited for where it is (_?=, as the installer runs an
        earlier install's uninstaller), and returns its status; it leaves itself."""
        return self.wine(self.unix(folder + r"\Uninstall.exe"), "/S", "_?=" + folder)

    def entry(self):
        """The installed programs' entry of the game, {name: (type, value)}, or None."""
        exported = self.session.drive_c("entry.reg")
        if self.session.wine(["reg", "export", ENTRY, r"C:\entry.reg", "/y"]) != 0:
            return None
        with open(exported, encoding="utf-16") as f:
            text = f.read()
        os.remove(exported)
        return read_reg_export(text)

    def entries(self):
        """The names of every entry among the installed programs."""
        out = self.session.run(["wine", "reg", "query", UNINSTALL], check=False)
        return {line.rsplit("\\", 1)[1] for line in out.decode(errors="replace").splitlines()
                if line.startswith(UNINSTALL.replace("HKLM", "HKEY_LOCAL_MACHINE") + "\\")}

    def state(self):
        """What an install changes: drive C:'s files (but the temporary ones), and the
        installed programs' entries."""
        drive = self.session.drive_c()
        return ({path: info for path, info in files(drive).items() if not temporary(path)},
                self.entries(), self.entry())

    def assert_installed_in(self, folder):
        """One install in folder, as a user finds it: the zip's files, a link to it in the
        Start menu and its entry among the installed programs."""
        with zipfile.ZipFile(ARGS.zip) as archive:
            top = os.path.splitext(os.path.basename(ARGS.zip))[0] + "/"
            shipped = {}
            for name in archive.namelist():
                if name.endswith("/"):
                    continue
                data = archive.read(name)
                shipped[name[len(top):].replace("/", os.sep)] = (len(data),
                                                                 hashlib.sha256(data).hexdigest())
        installed = {path: info for path, info in files(self.unix(folder)).items() if info}
        uninstaller = installed.pop("Uninstall.exe", None)
        self.assertIsNotNone(uninstaller, "no Uninstall.exe in %s" % folder)
        self.assertEqual(sorted(installed), sorted(shipped), "the installed files")
        self.assertEqual(installed, shipped, "installed files differ from the zip's")

        files_now, entries, entry = self.state()
        self.assertEqual(entries - self.before[1], {"Zabrolo"}, "new installed programs' entries")
        drive = self.session.drive_c()
        inside = os.path.relpath(self.unix(folder), drive)
        link = os.path.relpath(self.unix(LINK), drive)
        outside = [path for path in set(files_now) - set(self.before[0])
                   if path not in (inside, link) and not path.startswith(inside + os.sep)]
        self.assertEqual(sorted(outside), [], "installed elsewhere than %s and the link" % folder)

        shortcut = ShellLink.read(self.unix(LINK))
        program = folder + r"\zabrolo.exe"
        # Started in a window of its usual size (SW_SHOWNORMAL).
        self.assertEqual((shortcut.target, shortcut.working_dir, shortcut.icon_location,
                          shortcut.icon_index, shortcut.show_command),
                         (program, folder, program, 0, 1), "the link")

        size = sum(size for size, _ in shipped.values())
        expected = {
            "DisplayName": (REG_SZ, "Zabrolo"),
            "DisplayIcon": (REG_SZ, program + ",0"),
            "DisplayVersion": (REG_SZ, ARGS.version),
            "Publisher": (REG_SZ, self.publisher()),
            "InstallLocation": (REG_SZ, folder),
            "UninstallString": (REG_SZ, '"%s\\Uninstall.exe"' % folder),
            "QuietUninstallString": (REG_SZ, '"%s\\Uninstall.exe" /S' % folder),
            "EstimatedSize": (REG_DWORD, math.ceil(size / 1024)),
            "NoModify": (REG_DWORD, 1),
            "NoRepair": (REG_DWORD, 1),
        }
        if ARGS.about_url:
            expected["URLInfoAbout"] = (REG_SZ, ARGS.about_url)
        self.assertEqual(entry, expected)

    def publisher(self):
        """The installer's CompanyName, which the entry names as the publisher."""
        return french_strings(self, PortableExecutable.read(self.PROGRAM))["CompanyName"]

    def assert_nothing_left(self):
        self.assertEqual(self.state(), self.before, "left behind")

    def test_installs_into_program_files_with_its_link_and_entry(self):
        self.install()
        self.assert_installed_in(PROGRAM_FILES)

        # The uninstaller wears the game's icon and, as the installer does, the game's
        # version information in French.
        uninstaller = PortableExecutable.read(self.unix(PROGRAM_FILES + r"\Uninstall.exe"))
        self.assertEqual([icon_digests(g) for g in uninstaller.icon_groups()],
                         [icon_digests(icon_images(ARGS.icon))], "the icon is not the game's")
        strings = french_strings(self, uninstaller)
        self.assertEqual((strings["ProductName"], strings["ProductVersion"],
                          strings["LegalCopyright"]),
                         ("Zabrolo", ARGS.version, ARGS.copyright))

        # The installed game starts, shows its window painted, and ends on "Quitter".
        game = harness.wine.WineGame(self.session, self.unix(PROGRAM_FILES + r"\zabrolo.exe"),
                                timeout=60)
        self.addCleanup(game.close)
        self.assertEqual(game.device_size, (609, 457))
        game.click_centre(harness.QUITTER_BOX)
        self.assertEqual(game.wait_exit(20), 0)

        self.uninstall(PROGRAM_FILES)
        self.assert_nothing_left()

    def test_install_again_takes_the_place_of_the_first(self):
        self.install("/D=" + ELSEWHERE)
        self.assert_installed_in(ELSEWHERE)
        # Again without a folder: over the first, where it is.
        self.install()
        self.assert_installed_in(ELSEWHERE)
        # Into another folder: the first is gone, files and folder.
        self.install("/D=" + PROGRAM_FILES)
        self.assert_installed_in(PROGRAM_FILES)
        self.assertFalse(os.path.exists(self.unix(ELSEWHERE)), "the first install was left")

        self.uninstall(PROGRAM_FILES)
        self.assert_nothing_left()

    def test_a_failing_uninstaller_stops_the_install(self):
        # An earlier install whose uninstaller fails, having removed nothing: an install
        # over it that waits for the uninstaller sees the failure and gives up before
        # changing anything; one that does not wait goes on over the earlier files.
        self.install("/D=" + ELSEWHERE)
        shutil.copyfile(ARGS.failing_uninstaller, self.unix(ELSEWHERE + r"\Uninstall.exe"))
        installed = self.state()
        self.assertEqual(self.wine(self.PROGRAM, "/S", timeout=300), ABORTED,
                         self.session.log("wine"))
        self.assertEqual(self.state(), installed, "changed by an install over it")
        # It was run as the installer runs an earlier uninstaller, waited for in place.
        self.assertEqual(self.failing_uninstaller_command(),
                         '"%s\\Uninstall.exe" /S _?=%s' % (ELSEWHERE, ELSEWHERE))

    def failing_uninstaller_command(self):
        """The command line that the failing uninstaller noted in the temporary folder."""
        marks = [path for pattern in ("users/*/Temp", "users/*/AppData/Local/Temp")
                 for path in glob.glob(self.session.drive_c(pattern, FAILING_UNINSTALLER_MARK))]
        self.assertEqual(len(marks), 1, "the failing uninstaller's marks")
        with open(marks[0], "rb") as f:
            return f.read().decode("utf-16-le")

    def test_nothing_changes_while_the_game_runs(self):
        self.install("/D=" + ELSEWHERE)
        installed = self.state()
        game = harness.wine.WineGame(self.session, self.unix(ELSEWHERE + r"\zabrolo.exe"),
                                timeout=60)
        self.addCleanup(game.close)

        self.assertEqual(self.uninstall_in_place(ELSEWHERE), ABORTED, self.session.log("wine"))
        self.assertEqual(self.state(), installed, "changed by the uninstaller")
        self.uninstall(ELSEWHERE)
        self.assertEqual(self.state(), installed, "changed by the uninstaller's copy")
        self.assertEqual(self.wine(self.PROGRAM, "/S", timeout=300), ABORTED)
        self.assertEqual(self.state(), installed, "changed by an install over it")

        self.assertTrue(game.running(), "the game did not survive")
        game.click_centre(harness.QUITTER_BOX)
        self.assertEqual(game.wait_exit(20), 0)
        self.uninstall(ELSEWHERE)
        self.assert_nothing_left()

    def uninstaller_copies(self):
        """The prefix's processes running an uninstaller's copy (given _?= by the
        uninstaller that started it)."""
        mark = ("WINEPREFIX=" + self.session.prefix).encode() + b"\0"
        found = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open("/proc/%s/environ" % pid, "rb") as f:
                    environ = f.read()
                with open("/proc/%s/cmdline" % pid, "rb") as f:
                    command = f.read()
            except OSError:
                continue
            if (b"\0" + environ).find(b"\0" + mark) >= 0 and b"_?=" in command:
                found.append(pid)
        return found

    def windows_named(self, name):
        out = self.session.run(["xdotool", "search", "--onlyvisible", "--name", name],
                               check=False)
        return [window for window in out.decode().split() if self.session.run(
            ["xdotool", "getwindowname", window], check=False).decode().strip() == name]

    def wait_window(self, name, count=1, timeout=60):
        harness.wait_for(lambda: len(self.windows_named(name)) == count, timeout,
                         "%d window(s) %r" % (count, name))
        return self.windows_named(name)

    def press(self, window, key):
        """A key pressed in a window given the keyboard (no window manager gives it)."""
        self.session.run(["xdotool", "windowfocus", "--sync", window])
        self.session.run(["xdotool", "key", key])

    def close_with_return(self, window, closed, what):
        """Presses Return in window until closed() says it has closed: the last page's
        button takes it only once the work is done."""
        def attempt():
            if not closed():
                self.session.run(["xdotool", "windowfocus", "--sync", window], check=False)
                self.session.run(["xdotool", "key", "Return"], check=False)
            return closed()

        harness.wait_for(attempt, 30, what, interval=1)

    def picture(self, window):
        return self.session.run(["xwd", "-silent", "-id", window])

    def save_shot(self, name, window):
        """The window's picture once it has settled, for a person to look at, in the
        harness's folder of pictures."""
        pictures = [self.picture(window)]

        def settled():
            pictures.append(self.picture(window))
            return pictures[-1] == pictures[-2]

        harness.wait_for(settled, 10, "the picture of %s to settle" % name, interval=0.3)
        path = os.path.join(harness.output_dir(), "installer-%s.png" % name)
        subprocess.run(["convert", "xwd:-", path], input=pictures[-1], check=True)

    def next_page(self, window, name):
        """Saves the page shown and goes to the next one with Return, once the page has
        taken it."""
        before = self.picture(window)
        self.save_shot(name, window)
        self.press(window, "Return")
        harness.wait_for(lambda: self.picture(window) != before, 20, "the page after " + name)

    def launch(self, windows_program):
        program = subprocess.Popen(["wine", self.unix(windows_program)], env=self.session.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   preexec_fn=harness.die_with_parent)
        self.addCleanup(harness.stop, program)
        return program

    def test_pages_in_french_and_the_game_closed_first(self):
        # The system speaks English; the installer, as the game, French.
        out = self.session.run(["wine", "reg", "query", r"HKCU\Control Panel\International",
                                "/v", "LocaleName"]).decode(errors="replace")
        self.assertIn("LocaleName", out)
        self.assertNotIn("fr-", out, "the prefix speaks French already")
        installer = subprocess.Popen(["wine", self.PROGRAM], env=self.session.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     preexec_fn=harness.die_with_parent)
        self.addCleanup(harness.stop, installer)
        # The licence ("J'accepte"), the folder ("Installer"), the files ("Fermer").
        window, = self.wait_window("Installation de Zabrolo")
        self.next_page(window, "licence")
        self.next_page(window, "folder")
        harness.wait_for(lambda: self.entry() is not None, 60, "the install")
        self.save_shot("done", window)
        self.close_with_return(window, lambda: installer.poll() is not None,
                               "the installer to close")
        self.assertEqual(installer.returncode, 0)
        self.assert_installed_in(PROGRAM_FILES)

        # An uninstall while the game runs asks to close it, and goes on once it is closed.
        game = harness.wine.WineGame(self.session, self.unix(PROGRAM_FILES + r"\zabrolo.exe"),
                                timeout=60)
        self.addCleanup(game.close)
        installed = self.state()
        self.launch(PROGRAM_FILES + r"\Uninstall.exe")
        window, = self.wait_window("Désinstallation de Zabrolo")
        self.save_shot("uninstall", window)
        self.press(window, "Return")
        asking = [w for w in self.wait_window("Désinstallation de Zabrolo", 2) if w != window]
        self.save_shot("game-running", asking[0])
        self.assertEqual(self.state(), installed, "changed before the game was closed")
        game.click_centre(harness.QUITTER_BOX)
        self.assertEqual(game.wait_exit(20), 0)
        self.press(asking[0], "Return")
        harness.wait_for(lambda: self.entry() is None, 60, "the uninstall once the game closed")
        self.save_shot("uninstalled", window)
        self.close_with_return(window, lambda: not self.uninstaller_copies(),
                               "the uninstaller to close")
        self.assert_nothing_left()


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--zip", required=True)
    parser.add_argument("--icon", required=True)
    parser.add_argument("--licence", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--about-url", default="")
    parser.add_argument("--failing-uninstaller", required=True,
                        help="failing_uninstaller.exe, an uninstaller that fails")
    ARGS, rest = parser.parse_known_args()
    with open(ARGS.licence) as f:
        ARGS.copyright = next(line.strip() for line in f if line.startswith("Copyright"))
    sys.argv[1:] = rest
    harness.main()


if __name__ == "__main__":
    main()
