#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

# Formats every C and C++ file that git tracks with clang-format-15 and the root .clang-format.
#   scripts/format.sh          formats in place
#   scripts/format.sh --check  changes nothing; fails, naming the lines, where a file is off,
#                              where Debian's pyflakes3 finds a fault in the Python, and
#                              where vulture finds Python code that nothing uses, and
#                              where Debian's reuse finds a file without its licence
# clang-format 14 and older do not know InsertBraces and refuse the whole style file.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
    "") mode=(-i) ;;
    --check) mode=(--dry-run -Werror) ;;
    *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac
# The files git knows, wherever they are: a folder added later is checked as well.
git ls-files -z -- '*.c' '*.cpp' '*.h' | xargs -0 clang-format-15 --style=file "${mode[@]}"
if [ "${1:-}" = --check ]; then
    # Unused imports and variables, undefined names, redefinitions: pyflakes has no
    # style opinions, so there is nothing to format, only faults to fix.
    pyflakes3 harness tests bench packaging
    # Code that nothing calls; what is called in ways vulture cannot follow (by name, by
    # Python itself) is listed, with how, in the whitelist.
    vulture harness tests bench packaging scripts/vulture_whitelist.py
    # Every file says its licence and who holds its copyright (REUSE): an SPDX header, or,
    # for pictures, documents and files with no room for one, .reuse/dep5. Only a failure
    # is shown, as the tool's report is long.
    if ! report=$(reuse lint 2>&1); then
        printf '%s\n' "$report" >&2
        exit 1
    fi
fi
