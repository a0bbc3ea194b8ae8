# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The program under test and where pictures are kept."""

import os
import sys


def program_path():
    """The program under test: the first command-line argument or $ZABROLO."""
    path = os.environ.get("ZABROLO")
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        path = sys.argv.pop(1)
    if not path:
        sys.exit("usage: %s PATH-TO-ZABROLO [unittest options]" % sys.argv[0])
    return os.path.abspath(path)


def output_dir():
    """Where screenshots are kept for a person to look at: below the build folder."""
    path = os.path.join(os.environ.get("ZABROLO_SHOTS", os.getcwd()), "test-shots")
    os.makedirs(path, exist_ok=True)
    return path
