#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""scripts/windows.sh when things are missing, change or go wrong (and, deriving from this
test, scripts/web.sh, which builds its Qt the same way): a missing prerequisite is one
line and status 3 (the test command then goes on); a Qt build that fails or is
interrupted leaves no folder in the cache under a finished Qt's name, and the next run
builds it whole, leaving no more than that Qt; whatever goes into a Qt (its options,
patches, toolchain file, compilers, source) changing builds a new one; the cache's link and
the game's build folder follow the Qt in use; a patch is applied once, in name order, or
stops the build. The Qt build is played by stand-ins for cmake and ninja, from a small
source tarball, in a cache and build folder of the test's own, the scripts run from the
tree or from a copy of them changed.

Usage: PYTHONPATH=. python3 tests/robustness/test_windows_script.py SOURCE_DIR
"""

import io
import os
import re
import shutil
import signal
import stat
import subprocess
import sys
import tarfile
import tempfile
import unittest

from harness.wait import wait_for

SOURCE = None

# A script's run, and its end after SIGINT: bounds for a busy machine, not expected times.
RUN_TIMEOUT = 120
END_TIMEOUT = 180

# Stands in for cmake: Qt's configure (-DCMAKE_INSTALL_PREFIX) notes its install prefix
# and the source's CMakeLists.txt in its build folder; the game's configure adds a line to
# the folder's CMakeCache.txt, started afresh with --fresh; a build ends the run with
# status 42.
FAKE_CMAKE = r"""#!/bin/sh
work= source= prefix= fresh=
for arg; do
    case $prev in -B) work=$arg ;; -S) source=$arg ;; esac
    case $arg in
    -DCMAKE_INSTALL_PREFIX=*) prefix=${arg#*=} ;;
    --fresh) fresh=yes ;;
    --build) exit 42 ;;
    esac
    prev=$arg
done
mkdir -p "$work"
if [ -n "$prefix" ]; then
    echo "$prefix" >"$work/prefix"
    cp "$source/CMakeLists.txt" "$work/source"
else
    [ -z "$fresh" ] || rm -f "$work/CMakeCache.txt"
    echo configured >>"$work/CMakeCache.txt"
fi
"""

# Stands in for ninja: a build prints ninja's counter and ends with FAKE_BUILD_STATUS;
# an install writes the source it was built from and a file, and with FAKE_INSTALL_HANGS
# stops between them.
FAKE_NINJA = r"""#!/bin/sh
work=$2
case " $* " in
*" install "*)
    prefix=$(cat "$work/prefix")
    mkdir -p "$DESTDIR$prefix/lib/cmake/Qt6"
    cp "$work/source" "$DESTDIR$prefix/lib/source"
    [ -n "$FAKE_INSTALL_HANGS" ] && { touch "$work/hanging"; sleep 60; }
    echo last >"$DESTDIR$prefix/lib/cmake/Qt6/Qt6Config.cmake"
    ;;
*)
    echo "[1/2] Building one"; echo "[2/2] Building two"
    exit "${FAKE_BUILD_STATUS:-0}"
    ;;
esac
"""

# Stands in for dpkg-query: the packages in FAKE_MISSING are not installed, Qt's source
# version is FAKE_QT_SOURCE_VERSION where set, and everything else is asked of the real one.
FAKE_DPKG_QUERY = r"""#!/bin/sh
for arg; do
    case " $FAKE_MISSING " in *" $arg "*) echo "dpkg-query: no packages found matching $arg" >&2; exit 1 ;; esac
done
case "$*" in
*source:Version*qt6-base-dev*) [ -n "$FAKE_QT_SOURCE_VERSION" ] && { echo "$FAKE_QT_SOURCE_VERSION"; exit 0; } ;;
esac
exec "$REAL_DPKG_QUERY" "$@"
"""

# Stands in for a compiler asked its version.
FAKE_COMPILER = r"""#!/bin/sh
echo "stand-in compiler version 99"
"""

# The source's one file as the stand-in tarball holds it, and patches to it: the second
# changes a line that only the first adds, and neither applies to the file as it stands
# once patched.
SOURCE_FILE = "project(QtBase)\n"
PATCHES = {
    "0001-first.patch": """--- a/CMakeLists.txt
+++ b/CMakeLists.txt
@@ -1 +1,2 @@
 project(QtBase)
+# first
""",
    "0002-second.patch": """--- a/CMakeLists.txt
+++ b/CMakeLists.txt
@@ -1,2 +1,2 @@
 project(QtBase)
-# first
+# first, then second
""",
}
PATCHED = "project(QtBase)\n# first, then second\n"
# The toolchain file that the copies' Qt is configured with, in the copy.
TOOLCHAIN = "toolchain.cmake"
NOT_APPLYING = """--- a/CMakeLists.txt
+++ b/CMakeLists.txt
@@ -1 +1 @@
-project(SomethingElse)
+project(QtBase)
"""


def qt_source():
    """The version of Debian's source package of the host's Qt."""
    return subprocess.run(["dpkg-query", "-W", "-f=${source:Version}", "qt6-base-dev"],
                          capture_output=True, text=True, check=True).stdout


def write_program(path, text):
    with open(path, "w") as f:
        f.write(text)
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)


def write_file(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def default_sigint():
    """Runs in the child before exec: SIGINT's default action, whatever this test started
    with; a shell's background job starts with SIGINT ignored, and a child inherits that."""
    signal.signal(signal.SIGINT, signal.SIG_DFL)


class WindowsScriptTest(unittest.TestCase):
    # The script, the name its lines start with (its target), its missing prerequisites: (a
    # program or a package, its name, what is said, the remedy), what may stay in the cache
    # besides the Qt, its link and the source, and a compiler the cache's key asks.
    SCRIPT = "windows.sh"
    STEP = "windows"
    MISSING = [
        ("program", "x86_64-w64-mingw32-g++-posix", "no MinGW-w64 compiler",
         "apt-get install g++-mingw-w64-x86-64-posix"),
        ("program", "x86_64-w64-mingw32-windres", "no MinGW-w64 binutils",
         "apt-get install binutils-mingw-w64-x86-64"),
        ("program", "wine", "no Wine", "apt-get install wine wine64"),
        ("program", "makensis", "no NSIS", "apt-get install nsis"),
        ("program", "dpkg-architecture", "no dpkg-architecture", "apt-get install dpkg-dev"),
        ("program", "patch", "no patch", "apt-get install patch"),
        ("package", "googletest", "no GoogleTest sources", "apt-get install googletest"),
        ("package", "qt6-translations-l10n", "no Qt's French translation",
         "apt-get install qt6-translations-l10n"),
        ("package", "qt6-base-dev", "no Qt's host tools",
         "apt-get install qt6-base-dev qt6-base-dev-tools"),
    ]
    KEPT = []
    COMPILER = "x86_64-w64-mingw32-g++-posix"

    def setUp(self):
        self.work = tempfile.mkdtemp(prefix=self.STEP + "-script-")
        self.use_folders("run")

    def tearDown(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def use_folders(self, name):
        """A cache and a build folder of their own, for a test or a case of a table."""
        self.cache = os.path.join(self.work, name, "cache")
        self.build = os.path.join(self.work, name, "build-" + self.STEP)

    def env(self, **extra):
        env = dict(os.environ, XDG_CACHE_HOME=self.cache, BUILD_DIR=self.build, ZABROLO_JOBS="1")
        env.pop("http_proxy", None)
        env.pop("ZABROLO_CACHE", None)
        env.update(extra)
        return env

    def path_without(self, hidden):
        """A PATH of one folder holding every program of the current PATH but hidden."""
        folder = os.path.join(self.work, "bin-without-" + hidden)
        os.makedirs(folder)
        for directory in os.environ["PATH"].split(os.pathsep):
            if not os.path.isdir(directory):
                continue
            for name in os.listdir(directory):
                target = os.path.join(directory, name)
                link = os.path.join(folder, name)
                if name != hidden and not os.path.lexists(link) and os.access(target, os.X_OK):
                    os.symlink(target, link)
        return folder

    def script(self, source):
        return ["bash", os.path.join(source, "scripts", self.SCRIPT)]

    def run_script(self, env, source=None):
        return subprocess.run(self.script(source or SOURCE), env=env, capture_output=True,
                              text=True, timeout=RUN_TIMEOUT)

    def zabrolo_cache(self):
        return os.path.join(self.cache, "zabrolo")

    def cache_entries(self):
        return sorted(os.listdir(self.zabrolo_cache()))

    def finished_qts(self):
        """The cache's folders under a finished Qt's name (not the link to the one in use)."""
        return [n for n in self.cache_entries()
                if n.startswith("qt-") and not n.endswith(".partial") and not n.endswith(".log")
                and not os.path.islink(os.path.join(self.zabrolo_cache(), n))]

    def link(self):
        return os.readlink(os.path.join(self.zabrolo_cache(), self.STEP + "-qt"))

    def without_program(self, program):
        return dict(PATH=self.path_without(program))

    def fake_dpkg_query(self):
        """A folder holding FAKE_DPKG_QUERY, and the environment it needs."""
        folder = tempfile.mkdtemp(prefix="dpkg-query-", dir=self.work)
        write_program(os.path.join(folder, "dpkg-query"), FAKE_DPKG_QUERY)
        return folder, dict(REAL_DPKG_QUERY=shutil.which("dpkg-query"))

    def without_package(self, package):
        """A PATH whose dpkg-query says that package is not installed."""
        folder, env = self.fake_dpkg_query()
        return dict(env, PATH=folder + os.pathsep + os.environ["PATH"], FAKE_MISSING=package)

    def test_a_missing_prerequisite_is_one_line_and_status_3(self):
        hiders = {"program": self.without_program, "package": self.without_package}
        cases = [(hiders[kind], hidden, what, remedy) for kind, hidden, what, remedy in self.MISSING]
        # Should a check be missed, the run ends at once on the archive it cannot reach.
        unreachable = dict(ZABROLO_DEBIAN_MIRROR="http://127.0.0.1:1/debian")
        for hide, hidden, what, remedy in cases:
            with self.subTest(hidden):
                done = self.run_script(self.env(**hide(hidden), **unreachable))
                self.assertEqual(done.returncode, 3, done.stderr)
                lines = done.stderr.splitlines()
                self.assertEqual(len(lines), 1, done.stderr)
                self.assertTrue(lines[0].startswith(self.STEP + ": " + what + ": "), lines[0])
                # Whole words: "fonts-liberation2" is another package.
                said = lines[0][len(self.STEP + ": " + what + ": "):].split()
                self.assertEqual(said[:len(remedy.split())], remedy.split(), lines[0])
                self.assertEqual(done.stdout, "")
                self.assertFalse(os.path.exists(self.build), "a build folder was made")

    def test_no_cache_and_no_source_reachable_is_status_3(self):
        # Nothing listens on port 1: the archive cannot be reached.
        done = self.run_script(self.env(ZABROLO_DEBIAN_MIRROR="http://127.0.0.1:1/debian"))
        self.assertEqual(done.returncode, 3, done.stderr)
        self.assertIn("not reachable", done.stderr.splitlines()[-1])
        self.assertEqual(self.finished_qts(), [])
        self.assertFalse(any(n.endswith(".tar.xz") for n in
                             os.listdir(os.path.join(self.zabrolo_cache(), "source"))),
                         "a source tarball was left")
        self.assertFalse(os.path.exists(self.build), "a build folder was made")

    def fake_qt_build(self):
        """Stand-ins for cmake and ninja before the real ones, and Debian's source tarball
        in the cache as a download would leave it, holding SOURCE_FILE; returns the PATH
        to run with, and a copy of the scripts to run."""
        fakes = os.path.join(self.work, "fakes")
        if not os.path.isdir(fakes):
            os.makedirs(fakes)
            write_program(os.path.join(fakes, "cmake"), FAKE_CMAKE)
            write_program(os.path.join(fakes, "ninja"), FAKE_NINJA)
        version = qt_source()
        source = os.path.join(self.zabrolo_cache(), "source")
        os.makedirs(source)
        upstream = version.rsplit("-", 1)[0]
        with tarfile.open(os.path.join(source, "qt6-base_%s.orig.tar.xz" % upstream), "w:xz") as tar:
            data = SOURCE_FILE.encode()
            member = tarfile.TarInfo("qtbase-everywhere-src-%s/CMakeLists.txt"
                                     % version.split("+")[0])
            member.size = len(data)
            tar.addfile(member, io.BytesIO(data))
        copy = self.copy_source(os.path.join(os.path.dirname(self.cache), "source"))
        return fakes + os.pathsep + os.environ["PATH"], copy

    def copy_source(self, name):
        """A copy of the scripts, the presets and cmake/ to change, with no patches of the
        tree's (which the stand-in source would refuse), and the target's Qt configured
        with a toolchain file of the copy's own, TOOLCHAIN in it."""
        copy = os.path.join(self.work, name)
        shutil.copytree(os.path.join(SOURCE, "scripts"), os.path.join(copy, "scripts"))
        shutil.rmtree(os.path.join(copy, "scripts", "qt-patches"), ignore_errors=True)
        shutil.copytree(os.path.join(SOURCE, "cmake"), os.path.join(copy, "cmake"))
        shutil.copy(os.path.join(SOURCE, "CMakePresets.json"), copy)
        toolchain = os.path.join(copy, TOOLCHAIN)
        write_file(toolchain, "# Qt's toolchain file\n")
        self.edit_qt_cache(copy, r"^%s_qt_toolchain=.*$" % self.STEP,
                           "%s_qt_toolchain=%s" % (self.STEP, toolchain))
        return copy

    def edit_qt_cache(self, copy, line, replacement):
        path = os.path.join(copy, "scripts", "qt-cache.sh")
        with open(path) as f:
            text = f.read()
        text, found = re.subn(line, lambda _: replacement, text, count=1, flags=re.M)
        self.assertEqual(found, 1, "no line %s in %s" % (line, path))
        with open(path, "w") as f:
            f.write(text)

    def add_option(self, copy):
        self.edit_qt_cache(copy, r"^%s_qt_options=\($" % self.STEP,
                           "%s_qt_options=(\n    -DFEATURE_stand_in=ON" % self.STEP)

    def add_patches(self, copy, patches):
        # The later name first: the order applied is the names', not the files' own.
        for name in sorted(patches, reverse=True):
            write_file(os.path.join(copy, "scripts", "qt-patches", self.STEP, name), patches[name])

    def good_run(self, env, source=None):
        done = self.run_script(env, source)
        self.assertEqual(done.returncode, 42, "the run did not reach the game's build:\n" +
                         done.stdout + done.stderr)
        return done

    def check_whole_qt_after_a_good_run(self, path, source, alone=True):
        """The one Qt after a good run; alone, where every run built that same Qt, what
        may stay in the cache with it is all there is."""
        self.good_run(self.env(PATH=path), source)
        qts = self.finished_qts()
        self.assertEqual(len(qts), 1, self.cache_entries())
        qt = os.path.join(self.zabrolo_cache(), qts[0])
        for name in ("lib/source", "lib/cmake/Qt6/Qt6Config.cmake", "zabrolo-options.txt"):
            self.assertTrue(os.path.isfile(os.path.join(qt, name)), name + " missing")
        # The Windows packages name the source they ship from this line.
        with open(os.path.join(qt, "zabrolo-options.txt")) as f:
            self.assertEqual(f.readline(), "Qt %s from Debian's source package\n" % qt_source())
        if not alone:
            return qt
        # Qt's build tree (some 1.5 GB) and unpacked source go once it is installed.
        self.assertEqual(self.cache_entries(),
                         sorted(qts + ["source", self.STEP + "-qt"] + self.KEPT))
        source_folders = [n for n in os.listdir(os.path.join(self.zabrolo_cache(), "source"))
                          if os.path.isdir(os.path.join(self.zabrolo_cache(), "source", n))]
        self.assertEqual(sorted(source_folders), ["cache", "lists"], "beside apt's own")
        return qt

    def test_a_good_run_leaves_only_the_finished_qt(self):
        self.check_whole_qt_after_a_good_run(*self.fake_qt_build())

    def test_a_failed_qt_build_leaves_no_finished_qt(self):
        path, copy = self.fake_qt_build()
        done = self.run_script(self.env(PATH=path, FAKE_BUILD_STATUS="1"), copy)
        self.assertNotIn(done.returncode, (0, 3, 42), done.stderr)
        self.assertIn("building Qt failed", done.stderr)
        self.assertIn(self.STEP + ": Qt 100 %", done.stdout, "no progress shown")
        self.assertEqual(self.finished_qts(), [])
        self.check_whole_qt_after_a_good_run(path, copy)

    def test_an_interrupted_qt_install_leaves_no_finished_qt(self):
        path, copy = self.fake_qt_build()
        script = subprocess.Popen(self.script(copy), env=self.env(PATH=path, FAKE_INSTALL_HANGS="1"),
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  start_new_session=True, preexec_fn=default_sigint)
        try:
            wait_for(lambda: script.poll() is not None or any(
                os.path.exists(os.path.join(self.zabrolo_cache(), n, "hanging"))
                for n in self.cache_entries()), RUN_TIMEOUT, "the install to start")
            self.assertIsNone(script.poll(), "the script ended before its install")
            os.killpg(script.pid, signal.SIGINT)
            script.wait(END_TIMEOUT)
        finally:
            if script.poll() is None:
                os.killpg(script.pid, signal.SIGKILL)
                script.wait()
        self.assertIn(script.returncode, (-signal.SIGINT, 128 + signal.SIGINT),
                      "the script did not end on SIGINT")
        self.assertEqual(self.finished_qts(), [])
        self.check_whole_qt_after_a_good_run(path, copy)

    def test_a_change_to_what_makes_qt_builds_a_new_one(self):
        # Each change to the copy returns a folder of programs to put first on the PATH
        # and more environment, or None.
        def add_patch(copy):
            self.add_patches(copy, {"0001-first.patch": PATCHES["0001-first.patch"]})

        def change_toolchain(copy):
            with open(os.path.join(copy, TOOLCHAIN), "a") as f:
                f.write("set(CMAKE_SYSTEM_VERSION 10)\n")

        def change_compiler(copy):
            folder = os.path.join(copy, "compilers")
            os.makedirs(folder)
            write_program(os.path.join(folder, self.COMPILER), FAKE_COMPILER)
            return folder, {}

        def change_source_version(copy):
            folder, env = self.fake_dpkg_query()
            return folder, dict(env, FAKE_QT_SOURCE_VERSION=qt_source() + "+rebuilt1")

        # What changes between two runs, and whether it must build a new Qt.
        cases = [("nothing", lambda copy: None, False),
                 ("an option added", self.add_option, True),
                 ("a patch added", add_patch, True),
                 ("the toolchain file", change_toolchain, True),
                 ("the compiler's version", change_compiler, True),
                 ("Qt's source version", change_source_version, True)]
        for n, (what, change, builds) in enumerate(cases):
            with self.subTest(what):
                self.use_folders("case-%d" % n)
                path, copy = self.fake_qt_build()
                self.good_run(self.env(PATH=path), copy)
                first = self.finished_qts()
                first_on_path, extra = change(copy) or (None, {})
                extra["PATH"] = os.pathsep.join(filter(None, (first_on_path, path)))
                done = self.good_run(self.env(**extra), copy)
                if builds:
                    self.assertEqual(len(self.finished_qts()), 2, "the old Qt taken:\n" + done.stdout)
                    self.assertIn("building Qt", done.stdout)
                else:
                    self.assertEqual(self.finished_qts(), first, done.stdout)
                    self.assertIn("from " + os.path.join(self.zabrolo_cache(), first[0]),
                                  done.stdout)

    def test_the_link_and_the_build_folder_follow_the_qt_in_use(self):
        path, copy = self.fake_qt_build()
        copies = {"a": copy, "b": self.copy_source("b")}
        self.add_option(copies["b"])
        # Which copy runs, and how many configures the build folder's CMakeCache.txt then
        # holds: a folder configured against another Qt starts afresh, one against the same
        # is kept.
        runs = [("a", 1), ("a", 2), ("b", 1), ("a", 1), ("a", 2)]
        qt_of = {}
        for n, (name, configures) in enumerate(runs):
            self.good_run(self.env(PATH=path), copies[name])
            qt_of.setdefault(name, self.link())
            with self.subTest(run=n, copy=name):
                self.assertEqual(self.link(), qt_of[name], "the link names another Qt")
                with open(os.path.join(self.build, "CMakeCache.txt")) as f:
                    self.assertEqual(len(f.read().splitlines()), configures)
        self.assertNotEqual(qt_of["a"], qt_of["b"])
        self.assertEqual(sorted(self.finished_qts()), sorted(qt_of.values()))

    def test_patches_are_applied_once_in_name_order(self):
        path, copy = self.fake_qt_build()
        # Trees left by failed builds, one unpatched and one patched, are not taken as the
        # source of the next Qt.
        for patches in ({}, PATCHES):
            self.add_patches(copy, patches)
            done = self.run_script(self.env(PATH=path, FAKE_BUILD_STATUS="1"), copy)
            self.assertIn("building Qt failed", done.stderr)
        qt = self.check_whole_qt_after_a_good_run(path, copy, alone=False)
        with open(os.path.join(qt, "lib", "source")) as f:
            self.assertEqual(f.read(), PATCHED)

    def test_a_patch_that_does_not_apply_stops_the_build(self):
        path, copy = self.fake_qt_build()
        self.add_patches(copy, {"0001-stale.patch": NOT_APPLYING})
        done = self.run_script(self.env(PATH=path), copy)
        self.assertNotIn(done.returncode, (0, 3, 42), done.stderr)
        last = done.stderr.splitlines()[-1]
        self.assertTrue(last.startswith(self.STEP + ": "), last)
        self.assertIn("0001-stale.patch does not apply", last)
        self.assertEqual(self.finished_qts(), [])
        os.remove(os.path.join(copy, "scripts", "qt-patches", self.STEP, "0001-stale.patch"))
        self.check_whole_qt_after_a_good_run(path, copy, alone=False)


if __name__ == "__main__":
    SOURCE = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
