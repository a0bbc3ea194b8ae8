#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""Checks of the Windows packages: the zip holds exactly what its program loads under Wine,
stripped, the licences of all of it and a README in French saying where each library's
source is; the program is a windowed one carrying the game's icon and its version
information in French; the installer is a 64-bit program with the same icon and version
information, which asks Windows for an administrator's rights; and both packages are made
again from every file they ship.

Usage: PYTHONPATH=. python3 tests/packaging/windows/check_windows_package.py
           --zip ZIP --installer EXE --version X.Y.Z --work DIR --icon ICO --licence LICENSE
           --program EXE --build DIR [--ninja NINJA] [unittest arguments]
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

from harness.formats.pe import (MACHINE_AMD64, SUBSYSTEM_WINDOWS_GUI, PortableExecutable,
                             icon_digests, icon_images)
from harness.processes import die_with_parent, stop
from harness.wait import wait_for
from harness.x11 import XSession

ARGS = None

# The sizes of the program's icon, as Explorer picks them for its views.
ICON_SIZES = {16, 24, 32, 48, 64, 128, 256}
# Beside the program, the libraries it loads and the licences, Qt's texts in French and
# the README.
OTHER_FILES = {"translations/qtbase_fr.qm", "LISEZMOI.txt"}
LICENCES = "licences/"


def debian_sources():
    """{(source package, version)} of every Debian package installed here."""
    done = subprocess.run(["dpkg-query", "-W", "-f=${source:Package} ${source:Version}\\n"],
                          capture_output=True, text=True, check=True)
    return {tuple(line.split()) for line in done.stdout.splitlines() if line.strip()}


def windows_text(data):
    """A text written for Windows (a UTF-8 byte-order mark, CR LF lines), as it reads."""
    if not data.startswith(b"\xef\xbb\xbf") or b"\n" in data.replace(b"\r\n", b""):
        raise ValueError("not a Windows text: %r" % data[:40])
    return data[3:].decode("utf-8").replace("\r\n", "\n")


class VersionCheck:
    def assert_version_information(self, program, description):
        """The version information in French alone: the product and its version, the
        licence's copyright, and a description that begins as given."""
        info = program.version_info()
        self.assertEqual([language for language, _ in info.translations], [0x040C], "languages")
        strings = info.tables["040C%04X" % info.translations[0][1]]
        self.assertEqual(strings.get("ProductName"), "Zabrolo")
        self.assertEqual(strings.get("ProductVersion"), ARGS.version)
        self.assertEqual(strings.get("FileVersion"), ARGS.version)
        self.assertEqual(strings.get("LegalCopyright"), ARGS.copyright)
        self.assertTrue(strings.get("CompanyName"), strings)
        self.assertTrue(strings.get("FileDescription", "").startswith(description), strings)
        numbers = tuple(int(n) for n in ARGS.version.split("."))
        self.assertEqual(info.fixed, numbers + (0,) * (4 - len(numbers)))
        return strings


class ZipTest(VersionCheck, unittest.TestCase):
    """The zip as it is unpacked on Windows: one folder with the program and what it loads."""

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="zip-", dir=ARGS.work)
        with zipfile.ZipFile(ARGS.zip) as archive:
            cls.names = [n for n in archive.namelist() if not n.endswith("/")]
            archive.extractall(cls.work)
        cls.top = os.path.splitext(os.path.basename(ARGS.zip))[0]

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def files(self):
        """The zip's files, by their path inside its one folder."""
        prefix = self.top + "/"
        outside = [n for n in self.names if not n.startswith(prefix)]
        self.assertEqual(outside, [], "files outside the folder " + prefix)
        return {n[len(prefix):] for n in self.names}

    def loaded_libraries(self):
        """The libraries that Wine loads for the unpacked program until its window shows,
        as (path, how) with how native or builtin."""
        prefix = os.path.join(ARGS.work, "wineprefix")
        env_extra = dict(WINEPREFIX=prefix, WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=")
        program = os.path.join(self.work, self.top, "zabrolo.exe")
        log_path = os.path.join(self.work, "loaddll.log")
        with XSession() as session:
            env = dict(session.env, **env_extra)
            if not os.path.isdir(prefix):
                subprocess.run(["wineboot", "-i"], env=dict(env, WINEDEBUG="-all"), check=True,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               timeout=120)
            with open(log_path, "wb") as log:
                game = subprocess.Popen(["wine", program], env=dict(env, WINEDEBUG="-all,+loaddll"),
                                        stdout=subprocess.DEVNULL, stderr=log,
                                        stdin=subprocess.DEVNULL, preexec_fn=die_with_parent)
            try:
                wait_for(lambda: game.poll() is not None or session.run(
                    ["xdotool", "search", "--onlyvisible", "--name", "^Zabrolo$"], check=False),
                    60, "the window Zabrolo")
                self.assertIsNone(game.poll(), "the program ended before its window showed")
            finally:
                subprocess.run(["wineserver", "-k"], env=env, timeout=30)
                stop(game)
                subprocess.run(["wineserver", "-w"], env=env, timeout=30)
        with open(log_path, encoding="utf-8", errors="replace") as log:
            text = log.read()
        loaded = re.findall(r'Loaded L"([^"]+)" at \S+: (\w+)', text)
        self.assertTrue(loaded, "Wine reported no library loaded:\n" + text[-2000:])
        return [(path.replace("\\\\", "\\"), how) for path, how in loaded]

    def test_holds_exactly_the_libraries_the_program_loads(self):
        files = self.files()
        folder = "Z:" + os.path.join(self.work, self.top).replace("/", "\\") + "\\"
        ours, elsewhere = set(), []
        for path, how in self.loaded_libraries():
            if path.lower().startswith(folder.lower()):
                ours.add(path[len(folder):].replace("\\", "/"))
            elif how == "native" or not path.lower().startswith("c:\\windows\\"):
                elsewhere.append(path)
        self.assertEqual(elsewhere, [], "libraries loaded from outside the program's folder "
                         "and Windows' own")
        shipped = {f for f in files if f.lower().endswith((".exe", ".dll"))}
        self.assertEqual(sorted(shipped - ours), [], "shipped but never loaded")
        self.assertEqual(sorted(ours - shipped), [], "loaded from the folder but not shipped")
        others = {f for f in files - shipped if not f.startswith(LICENCES)}
        self.assertEqual(sorted(others), sorted(OTHER_FILES))

    def test_every_program_and_library_is_stripped(self):
        for name in sorted(self.files()):
            if not name.lower().endswith((".exe", ".dll")):
                continue
            with self.subTest(name):
                with open(os.path.join(self.work, self.top, name), "rb") as f:
                    pe = PortableExecutable(f.read())
                self.assertEqual(pe.symbols, 0, "symbols")
                debug = [s[0] for s in pe.sections if s[0].startswith(".debug")]
                self.assertEqual(debug, [], "debugging sections")
                self.assertEqual(pe.machine, MACHINE_AMD64)

    def test_program_is_windowed_with_its_icon_and_version(self):
        pe = PortableExecutable.read(os.path.join(self.work, self.top, "zabrolo.exe"))
        self.assertEqual(pe.subsystem, SUBSYSTEM_WINDOWS_GUI, "a console program")
        groups = pe.icon_groups()
        self.assertEqual([icon_digests(g) for g in groups], [icon_digests(icon_images(ARGS.icon))],
                         "the icon is not the game's")
        self.assertEqual({width for width, _, _ in groups[0]}, ICON_SIZES)
        strings = self.assert_version_information(pe, "Zabrolo, ")
        self.assertEqual(strings.get("OriginalFilename"), "zabrolo.exe")

    def readme(self):
        with open(os.path.join(self.work, self.top, "LISEZMOI.txt"), "rb") as f:
            return windows_text(f.read())

    def licence(self, name):
        with open(os.path.join(self.work, self.top, LICENCES + name), "rb") as f:
            return windows_text(f.read())

    def test_licences_and_where_the_sources_are(self):
        files = self.files()
        readme = self.readme()
        # Each library and Qt's texts: named by the README in an entry of its own, with
        # the Debian source package and version it comes from, and its licence file.
        entries = readme.split("\n\n")
        installed = debian_sources()
        copyrights = {}
        for name in sorted(files):
            if not name.endswith((".dll", ".qm")):
                continue
            with self.subTest(name):
                windows_name = name.replace("/", "\\")
                named = [e for e in entries if re.search(r"(^|[\s,])%s([\s,]|$)"
                                                         % re.escape(windows_name), e)]
                self.assertEqual(len(named), 1, "entries naming %s" % windows_name)
                source = re.search(r"source : (\S+) (\S+)", named[0])
                self.assertTrue(source, named[0])
                self.assertIn(source.groups(), installed, "not a Debian source package here")
                package, origin = self.origin(name)
                self.assertEqual(source.groups(), origin, "the source of " + name)
                licence = re.search(r"licences\\(\S+\.txt)", named[0])
                self.assertTrue(licence, named[0])
                self.assertEqual(licence.group(1), source.group(1) + ".txt")
                copyrights[source.group(1)] = "/usr/share/doc/%s/copyright" % package
        # Debian's copyright file of each source, and the licence texts these name in
        # /usr/share/common-licenses, which Windows lacks.
        shipped = {f[len(LICENCES):] for f in files if f.startswith(LICENCES)}
        wanted = {"zabrolo.txt"} | {source + ".txt" for source in copyrights}
        for source, copyright in copyrights.items():
            text = self.licence(source + ".txt")
            with open(copyright) as f:
                self.assertEqual(text, f.read(), "not Debian's %s" % copyright)
            for path in re.findall(r"/usr/share/common-licenses/[\w.+-]*[\w+]", text):
                if os.path.exists(path):
                    wanted.add(os.path.basename(os.path.realpath(path)) + ".txt")
        self.assertEqual(sorted(shipped), sorted(wanted), "the licences shipped")
        for name in wanted - {"zabrolo.txt"} - {source + ".txt" for source in copyrights}:
            with open("/usr/share/common-licenses/" + name[:-4]) as f:
                self.assertEqual(self.licence(name), f.read(), name)
        with open(ARGS.licence) as f:
            self.assertEqual(self.licence("zabrolo.txt"), f.read())
        self.assertIn("licences\\zabrolo.txt", readme)
        # What the licences of the libraries shipped ask for, in so many words.
        gcc = self.licence(self.origin("libstdc++-6.dll")[1][0] + ".txt")
        self.assertIn("GCC RUNTIME LIBRARY EXCEPTION\n\nVersion 3.1", gcc)
        winpthreads = self.licence(self.origin("libwinpthread-1.dll")[1][0] + ".txt")
        self.assertIn("Files: mingw-w64-libraries/winpthreads/*", winpthreads)
        self.assertIn("GNU LESSER GENERAL PUBLIC LICENSE\n                       Version 3",
                      self.licence("LGPL-3.txt"))
        self.assertIn("GNU GENERAL PUBLIC LICENSE\n                       Version 3",
                      self.licence("GPL-3.txt"))

    def origin(self, name):
        """The Debian package of a file shipped, and its (source package, version): the
        package of the 64-bit Windows file of that name, or, for what is not Debian's (Qt
        for Windows), the host's Qt, whose source it is built from."""
        base = os.path.basename(name)
        done = subprocess.run(["dpkg-query", "-S", "*/" + base], capture_output=True,
                              text=True)
        owners = {line.split(":")[0] for line in done.stdout.splitlines()
                  if line.rstrip().endswith("/" + base)}
        if base.endswith(".dll"):
            owners = {o for o in owners if "x86-64" in o or "x86_64" in o}
        self.assertLessEqual(len(owners), 1, "Debian packages with a file %s" % base)
        package = owners.pop() if owners else "qt6-base-dev"
        done = subprocess.run(["dpkg-query", "-W", "-f=${source:Package} ${source:Version}",
                               package], capture_output=True, text=True, check=True)
        return package, tuple(done.stdout.split())

    def test_readme_in_french(self):
        readme = self.readme()
        for word in ("Jouer", "Licences", "Sources", "lancez zabrolo.exe"):
            self.assertIn(word, readme)


class InstallerFileTest(VersionCheck, unittest.TestCase):
    """The installer as a file, read as Windows and Explorer read it before it runs (the
    installer run under Wine is test_installer.py's)."""

    def setUp(self):
        self.pe = PortableExecutable.read(ARGS.installer)

    def test_is_a_64_bit_windowed_program(self):
        # A 32-bit installer needs the 32-bit Wine, which a 64-bit Debian lacks by default.
        self.assertEqual((self.pe.machine, self.pe.is_64), (MACHINE_AMD64, True))
        self.assertEqual(self.pe.subsystem, SUBSYSTEM_WINDOWS_GUI)

    def test_wears_the_game_icon_and_its_version(self):
        self.assertEqual([icon_digests(g) for g in self.pe.icon_groups()],
                         [icon_digests(icon_images(ARGS.icon))], "the icon is not the game's")
        self.assert_version_information(self.pe, "Installation de Zabrolo")

    def test_asks_for_an_administrator(self):
        # It writes into Program Files and HKLM, which a user's own rights refuse; Wine
        # grants every program those writes, so only the manifest tells.
        self.assertEqual(self.pe.requested_execution_level(), "requireAdministrator")


class BuildTest(unittest.TestCase):
    """The packages are made again from what they ship: every file of the zip, the
    program first, is among what ninja makes each package from; and the windows preset
    configures a tree against the Qt this build uses."""

    def inputs(self, package):
        done = subprocess.run([ARGS.ninja, "-C", ARGS.build, "-t", "inputs",
                               os.path.relpath(package, ARGS.build)],
                              capture_output=True, text=True, check=True)
        return {os.path.normpath(os.path.join(ARGS.build, line))
                for line in done.stdout.splitlines()}

    def test_packages_depend_on_what_they_ship(self):
        if not ARGS.ninja:
            self.skipTest("the build is not ninja's")
        with zipfile.ZipFile(ARGS.zip) as archive:
            top = os.path.splitext(os.path.basename(ARGS.zip))[0] + "/"
            shipped = [n[len(top):] for n in archive.namelist() if not n.endswith("/")]
        for package in (ARGS.zip, ARGS.installer):
            with self.subTest(os.path.basename(package)):
                inputs = self.inputs(package)
                self.assertIn(os.path.normpath(ARGS.program), inputs, "the program")
                names = {os.path.basename(path) for path in inputs}
                for name in shipped:
                    if name.endswith((".exe", ".dll", ".qm")):
                        self.assertIn(os.path.basename(name), names)
                self.assertIn(os.path.normpath(ARGS.licence), inputs)
                self.assertIn(os.path.normpath(ARGS.icon), inputs)

    def test_windows_preset_configures_against_the_same_qt(self):
        tree = os.path.join(ARGS.work, "preset")
        shutil.rmtree(tree, ignore_errors=True)
        source = os.path.dirname(os.path.abspath(ARGS.licence))
        # The preset finds the cache through ZABROLO_CACHE, which an IDE user gives as the
        # scripts make it (docs/windows.md).
        cache = os.environ.get("ZABROLO_CACHE") or os.path.join(
            os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "zabrolo")
        done = subprocess.run(["cmake", "--preset", "windows", "-B", tree], cwd=source,
                              env=dict(os.environ, ZABROLO_CACHE=cache),
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stdout[-2000:] + done.stderr[-2000:])

        def qt(build):
            with open(os.path.join(build, "CMakeCache.txt")) as f:
                found = re.search(r"^Qt6_DIR:PATH=(.*)$", f.read(), re.M)
            self.assertTrue(found, "no Qt in " + build)
            return os.path.realpath(found.group(1))

        self.assertEqual(qt(tree), qt(ARGS.build))
        shutil.rmtree(tree, ignore_errors=True)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--zip", required=True)
    parser.add_argument("--installer", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--icon", required=True, help="the game's .ico")
    parser.add_argument("--licence", required=True, help="the game's LICENSE")
    parser.add_argument("--program", required=True, help="the built zabrolo.exe")
    parser.add_argument("--build", required=True, help="the build folder")
    parser.add_argument("--ninja", default="", help="ninja, when the build is ninja's")
    ARGS, rest = parser.parse_known_args()
    for path in (ARGS.zip, ARGS.installer):
        if not os.path.isfile(path):
            sys.exit("%s: no such package; build the target packages first "
                     "(scripts/windows.sh, or cmake --build)" % path)
    with open(ARGS.licence) as f:
        ARGS.copyright = next(line.strip() for line in f if line.startswith("Copyright"))
    os.makedirs(ARGS.work, exist_ok=True)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
