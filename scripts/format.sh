#!/usr/bin/env bash
# Formats every C and C++ file that git tracks with clang-format-15 and the root .clang-format.
#   scripts/format.sh          formats in place
#   scripts/format.sh --check  changes nothing; fails, naming the lines, where a file is off,
#                              where Debian's pyflakes3 finds a fault in the Python, and
#                              where vulture finds Python code that nothing uses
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
fi
