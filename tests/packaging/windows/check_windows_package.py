#!/usr/bin/env python3
"""Checks of the Windows packages: the zip holds exactly what its program loads under Wine,
stripped; the program is a windowed one carrying its icon and version; the installer is a
64-bit program.

Usage: PYTHONPATH=. python3 tests/packaging/windows/check_windows_package.py
           --zip ZIP --installer EXE --version X.Y.Z --work DIR [unittest arguments]
"""

import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile

from harness.processes import die_with_parent, stop
from harness.wait import wait_for
from harness.x11 import XSession

ARGS = None

MACHINE_AMD64 = 0x8664
SUBSYSTEM_WINDOWS_GUI = 2
RT_ICON, RT_GROUP_ICON, RT_VERSION = 3, 14, 16
# The sizes of the program's icon, as Explorer picks them for its views.
ICON_SIZES = {16, 24, 32, 48, 64, 128, 256}
# Beside the program and the libraries it loads, Qt's texts in French.
OTHER_FILES = {"translations/qtbase_fr.qm"}


class PortableExecutable:
    """The parts of a PE file that the checks read: its header, sections and resources."""

    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("not a PE file")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("not a PE file")
        (self.machine, sections, _, symbol_table, self.symbols, optional_size,
         _) = struct.unpack_from("<HHIIIHH", data, pe + 4)
        # Names longer than 8 bytes are "/offset" into the string table after the symbols.
        strings = symbol_table + 18 * self.symbols
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        self.is_64 = magic == 0x20B
        self.subsystem = struct.unpack_from("<H", data, optional + 68)[0]
        directories = optional + (112 if self.is_64 else 96)
        self.resource_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
        self.sections = []
        for i in range(sections):
            entry = optional + optional_size + 40 * i
            name = data[entry:entry + 8].rstrip(b"\0").decode(errors="replace")
            if name.startswith("/") and symbol_table:
                start = strings + int(name[1:])
                name = data[start:data.index(b"\0", start)].decode(errors="replace")
            size, rva, raw_size, raw = struct.unpack_from("<IIII", data, entry + 8)
            self.sections.append((name, rva, max(size, raw_size), raw))

    def offset(self, rva):
        for _, start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        raise ValueError("RVA %#x in no section" % rva)

    def resources(self):
        """{(type, id): bytes} of every resource (the first language of each)."""
        found = {}
        if not self.resource_rva:
            return found
        base = self.offset(self.resource_rva)

        def entries(offset):
            named, ids = struct.unpack_from("<HH", self.data, base + offset + 12)
            for i in range(named + ids):
                yield struct.unpack_from("<II", self.data, base + offset + 16 + 8 * i)

        for kind, type_dir in entries(0):
            for name, name_dir in entries(type_dir & 0x7FFFFFFF):
                leaf = next(entries(name_dir & 0x7FFFFFFF))[1]
                rva, size = struct.unpack_from("<II", self.data, base + leaf)
                start = self.offset(rva)
                found[(kind, name)] = self.data[start:start + size]
        return found


def version_strings(block):
    """The StringFileInfo values and the fixed file version of a VS_VERSIONINFO block."""
    strings = {}
    fixed = None

    def walk(offset, end):
        nonlocal fixed
        while offset + 6 <= end:
            length, value_length, kind = struct.unpack_from("<HHH", block, offset)
            if length == 0:
                break
            key_end = offset + 6
            while block[key_end:key_end + 2] != b"\0\0":
                key_end += 2
            key = block[offset + 6:key_end].decode("utf-16-le")
            value = (key_end + 2 + 3) & ~3
            value_size = value_length * 2 if kind == 1 else value_length
            if key == "VS_VERSION_INFO":
                signature, _, ms, ls = struct.unpack_from("<IIII", block, value)
                if signature == 0xFEEF04BD:
                    fixed = (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
            elif kind == 1 and value_length and offset + length > value:
                text = block[value:value + value_size].decode("utf-16-le").rstrip("\0")
                strings[key] = text
            children = (value + value_size + 3) & ~3
            walk(children, offset + length)
            offset = (offset + length + 3) & ~3

    walk(0, len(block))
    return strings, fixed


class ZipTest(unittest.TestCase):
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
        self.assertEqual(sorted(files - shipped), sorted(OTHER_FILES))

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
        with open(os.path.join(self.work, self.top, "zabrolo.exe"), "rb") as f:
            pe = PortableExecutable(f.read())
        self.assertEqual(pe.subsystem, SUBSYSTEM_WINDOWS_GUI, "a console program")
        resources = pe.resources()
        groups = [data for (kind, _), data in resources.items() if kind == RT_GROUP_ICON]
        self.assertEqual(len(groups), 1, "icon groups")
        count = struct.unpack_from("<H", groups[0], 4)[0]
        sizes, images = set(), []
        for i in range(count):
            width, height, _, _, _, _, _, image = struct.unpack_from("<BBBBHHIH", groups[0],
                                                                     6 + 14 * i)
            sizes.add((width or 256, height or 256))
            images.append(image)
        self.assertEqual(sizes, {(s, s) for s in ICON_SIZES})
        for image in images:
            self.assertIn((RT_ICON, image), resources, "an icon image the group names")
        versions = [data for (kind, _), data in resources.items() if kind == RT_VERSION]
        self.assertEqual(len(versions), 1, "version blocks")
        strings, fixed = version_strings(versions[0])
        self.assertEqual(strings.get("ProductName"), "Zabrolo")
        self.assertEqual(strings.get("ProductVersion"), ARGS.version)
        self.assertEqual(strings.get("FileVersion"), ARGS.version)
        self.assertEqual(strings.get("OriginalFilename"), "zabrolo.exe")
        self.assertTrue(strings.get("FileDescription", "").startswith("Zabrolo"), strings)
        numbers = tuple(int(n) for n in ARGS.version.split("."))
        self.assertEqual(fixed, numbers + (0,) * (4 - len(numbers)))


class InstallerTest(unittest.TestCase):
    def test_is_a_64_bit_windowed_program(self):
        # A 32-bit installer needs the 32-bit Wine, which a 64-bit Debian lacks by default.
        with open(ARGS.installer, "rb") as f:
            pe = PortableExecutable(f.read())
        self.assertEqual((pe.machine, pe.is_64), (MACHINE_AMD64, True))
        self.assertEqual(pe.subsystem, SUBSYSTEM_WINDOWS_GUI)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--zip", required=True)
    parser.add_argument("--installer", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--work", required=True)
    ARGS, rest = parser.parse_known_args()
    for path in (ARGS.zip, ARGS.installer):
        if not os.path.isfile(path):
            sys.exit("%s: no such package; make the packages first (scripts/windows.sh, "
                     "or cpack in the build folder)" % path)
    os.makedirs(ARGS.work, exist_ok=True)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
