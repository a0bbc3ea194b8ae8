#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""scripts/web.sh when things are missing, change or go wrong, as for scripts/windows.sh:
each missing prerequisite one line and status 3, the source unreachable with no cached Qt
status 3, a failed or interrupted Qt build leaving nothing in the cache under a finished
Qt's name, and the cache's key, link, build folder and patches as there.

Usage: PYTHONPATH=. python3 tests/robustness/test_web_script.py SOURCE_DIR
"""

import os
import sys
import unittest

from tests.robustness import test_windows_script as windows


class WebScriptTest(windows.WindowsScriptTest):
    SCRIPT = "web.sh"
    STEP = "web"
    MISSING = [
        ("program", "emcc", "no emscripten", "apt-get install emscripten"),
        ("program", "wasm-opt", "no binaryen", "apt-get install binaryen"),
        ("program", "node", "no node", "apt-get install nodejs"),
        ("program", "chromium", "no Chromium to run the tests in", "apt-get install chromium"),
        ("program", "brotli", "no Brotli for the site's files", "apt-get install brotli"),
        ("program", "rsvg-convert", "no rsvg-convert for the site's icons",
         "apt-get install librsvg2-bin"),
        ("program", "dpkg-architecture", "no dpkg-architecture", "apt-get install dpkg-dev"),
        ("program", "patch", "no patch", "apt-get install patch"),
        ("package", "googletest", "no GoogleTest sources", "apt-get install googletest"),
        ("package", "fonts-liberation", "no Liberation fonts to build in",
         "apt-get install fonts-liberation"),
        ("package", "qt6-translations-l10n", "no Qt's French translation",
         "apt-get install qt6-translations-l10n"),
        ("package", "qt6-l10n-tools", "no Qt's lconvert to cut its French translation down",
         "apt-get install qt6-l10n-tools"),
        ("package", "python3-fonttools", "no fontTools to cut the fonts down",
         "apt-get install python3-fonttools"),
        ("package", "qt6-base-dev", "no Qt's host tools",
         "apt-get install qt6-base-dev qt6-base-dev-tools"),
    ]
    # The stand-in for an emscripten SDK that Qt's CMake files and the web preset find.
    KEPT = ["emsdk"]
    COMPILER = "emcc"


if __name__ == "__main__":
    windows.SOURCE = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
