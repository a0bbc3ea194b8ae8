#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""scripts/windows.sh when things are missing or go wrong (and, deriving from this test,
scripts/web.sh, which builds its Qt the same way): a missing prerequisite is one
line and status 3 (the test command then goes on); a Qt build that fails or is
interrupted leaves no folder in the cache under a finished Qt's name, and the next run
builds it whole. The Qt build is played by stand-ins for cmake and ninja, in a cache and
build folder of the test's own.

Usage: PYTHONPATH=. python3 tests/robustness/test_windows_script.py SOURCE_DIR
"""

import os
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import unittest

from harness.wait import wait_for

SOURCE = None

# A script's run, and its end after SIGINT: bounds for a busy machine, not expected times.
RUN_TIMEOUT = 120
END_TIMEOUT = 180

# Stands in for cmake: the Qt configure notes its install prefix in the build folder; the
# game's configure, reached only once Qt is in the cache, ends the run with status 42.
FAKE_CMAKE = r"""#!/bin/sh
work= prefix=
for arg; do
    case $prev in -B) work=$arg ;; esac
    case $arg in -DCMAKE_INSTALL_PREFIX=*) prefix=${arg#*=} ;; esac
    prev=$arg
done
[ -n "$prefix" ] || exit 42
mkdir -p "$work" && echo "$prefix" >"$work/prefix"
"""

# Stands in for ninja: a build prints ninja's counter and ends with FAKE_BUILD_STATUS;
# an install writes two files, and with FAKE_INSTALL_HANGS stops between them.
FAKE_NINJA = r"""#!/bin/sh
work=$2
case " $* " in
*" install "*)
    prefix=$(cat "$work/prefix")
    mkdir -p "$DESTDIR$prefix/lib/cmake/Qt6"
    echo first >"$DESTDIR$prefix/lib/first"
    [ -n "$FAKE_INSTALL_HANGS" ] && { touch "$work/hanging"; sleep 60; }
    echo last >"$DESTDIR$prefix/lib/cmake/Qt6/Qt6Config.cmake"
    ;;
*)
    echo "[1/2] Building one"; echo "[2/2] Building two"
    exit "${FAKE_BUILD_STATUS:-0}"
    ;;
esac
"""


# Stands in for dpkg-query: the packages in FAKE_MISSING are not installed, and everything
# else is asked of the real one.
FAKE_DPKG_QUERY = r"""#!/bin/sh
for arg; do
    case " $FAKE_MISSING " in *" $arg "*) echo "dpkg-query: no packages found matching $arg" >&2; exit 1 ;; esac
done
exec "$REAL_DPKG_QUERY" "$@"
"""


def write_program(path, text):
    with open(path, "w") as f:
        f.write(text)
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)


def default_sigint():
    """Runs in the child before exec: SIGINT's default action, whatever this test started
    with; a shell's background job starts with SIGINT ignored, and a child inherits that."""
    signal.signal(signal.SIGINT, signal.SIG_DFL)


class WindowsScriptTest(unittest.TestCase):
    # The script, the name its lines start with, the folder it unpacks Qt's source into
    # (then the version), and its missing prerequisites: (a program or a package, its name,
    # what is said, the remedy).
    SCRIPT = "windows.sh"
    STEP = "windows"
    TREE = "qtbase-everywhere-src-"
    MISSING = [
        ("program", "x86_64-w64-mingw32-g++-posix", "no MinGW-w64 compiler",
         "apt-get install g++-mingw-w64-x86-64-posix"),
        ("program", "x86_64-w64-mingw32-windres", "no MinGW-w64 binutils",
         "apt-get install binutils-mingw-w64-x86-64"),
        ("program", "wine", "no Wine", "apt-get install wine wine64"),
        ("program", "makensis", "no NSIS", "apt-get install nsis"),
        ("program", "dpkg-architecture", "no dpkg-architecture", "apt-get install dpkg-dev"),
        ("package", "googletest", "no GoogleTest sources", "apt-get install googletest"),
        ("package", "qt6-translations-l10n", "no Qt's French translation",
         "apt-get install qt6-translations-l10n"),
        ("package", "qt6-base-dev", "no Qt's host tools",
         "apt-get install qt6-base-dev qt6-base-dev-tools"),
    ]

    def setUp(self):
        self.work = tempfile.mkdtemp(prefix=self.STEP + "-script-")
        self.cache = os.path.join(self.work, "cache")
        self.build = os.path.join(self.work, "build-" + self.STEP)

    def tearDown(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def env(self, **extra):
        env = dict(os.environ, XDG_CACHE_HOME=self.cache, BUILD_DIR=self.build, ZABROLO_JOBS="1")
        env.pop("http_proxy", None)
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

    def run_script(self, env):
        return subprocess.run(["bash", os.path.join(SOURCE, "scripts", self.SCRIPT)], env=env,
                              capture_output=True, text=True, timeout=RUN_TIMEOUT)

    def cache_entries(self):
        return sorted(os.listdir(os.path.join(self.cache, "zabrolo")))

    def finished_qts(self):
        """The cache's folders under a finished Qt's name (not the link to the one in use)."""
        return [n for n in self.cache_entries()
                if n.startswith("qt-") and not n.endswith(".partial") and not n.endswith(".log")
                and not os.path.islink(os.path.join(self.cache, "zabrolo", n))]

    def without_program(self, program):
        return dict(PATH=self.path_without(program))

    def without_package(self, package):
        """A PATH whose dpkg-query says that package is not installed."""
        folder = os.path.join(self.work, "bin-without-" + package)
        os.makedirs(folder)
        write_program(os.path.join(folder, "dpkg-query"), FAKE_DPKG_QUERY)
        return dict(PATH=folder + os.pathsep + os.environ["PATH"], FAKE_MISSING=package,
                    REAL_DPKG_QUERY=shutil.which("dpkg-query"))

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
                             os.listdir(os.path.join(self.cache, "zabrolo", "source"))),
                         "a source tarball was left")
        self.assertFalse(os.path.exists(self.build), "a build folder was made")

    def fake_qt_build(self):
        """Stand-ins for cmake and ninja before the real ones, and a source tree in the
        cache as a download would leave it; returns the PATH to run with."""
        fakes = os.path.join(self.work, "fakes")
        os.makedirs(fakes)
        write_program(os.path.join(fakes, "cmake"), FAKE_CMAKE)
        write_program(os.path.join(fakes, "ninja"), FAKE_NINJA)
        version = subprocess.run(["dpkg-query", "-W", "-f=${source:Version}", "qt6-base-dev"],
                                 capture_output=True, text=True, check=True).stdout
        source = os.path.join(self.cache, "zabrolo", "source")
        tree = os.path.join(source, self.TREE + version.split("+")[0])
        os.makedirs(tree)
        open(os.path.join(tree, "CMakeLists.txt"), "w").close()
        upstream = version.rsplit("-", 1)[0]
        open(os.path.join(source, "qt6-base_%s.orig.tar.xz" % upstream), "w").close()
        return fakes + os.pathsep + os.environ["PATH"]

    def check_whole_qt_after_a_good_run(self, path):
        done = self.run_script(self.env(PATH=path))
        self.assertEqual(done.returncode, 42, "the run did not reach the game's build:\n" +
                         done.stdout + done.stderr)
        qts = self.finished_qts()
        self.assertEqual(len(qts), 1, self.cache_entries())
        qt = os.path.join(self.cache, "zabrolo", qts[0])
        for name in ("lib/first", "lib/cmake/Qt6/Qt6Config.cmake", "zabrolo-options.txt"):
            self.assertTrue(os.path.isfile(os.path.join(qt, name)), name + " missing")
        self.assertFalse([n for n in self.cache_entries() if n.endswith(".partial")],
                         "a partial folder was left")

    def test_a_failed_qt_build_leaves_no_finished_qt(self):
        path = self.fake_qt_build()
        done = self.run_script(self.env(PATH=path, FAKE_BUILD_STATUS="1"))
        self.assertNotIn(done.returncode, (0, 3, 42), done.stderr)
        self.assertIn("building Qt failed", done.stderr)
        self.assertIn(self.STEP + ": Qt 100 %", done.stdout, "no progress shown")
        self.assertEqual(self.finished_qts(), [])
        self.check_whole_qt_after_a_good_run(path)

    def test_an_interrupted_qt_install_leaves_no_finished_qt(self):
        path = self.fake_qt_build()
        script = subprocess.Popen(["bash", os.path.join(SOURCE, "scripts", self.SCRIPT)],
                                  env=self.env(PATH=path, FAKE_INSTALL_HANGS="1"),
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  start_new_session=True, preexec_fn=default_sigint)
        try:
            wait_for(lambda: script.poll() is not None or any(
                os.path.exists(os.path.join(self.cache, "zabrolo", n, "hanging"))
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
        self.check_whole_qt_after_a_good_run(path)


if __name__ == "__main__":
    SOURCE = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
