#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

# Sets up what is missing, builds, and runs the benchmarks: the rules' Tick and
# Launch, then zabrolo against the minimal Qt program and the plain X client under an
# X server of the test harness; prints each goal with PASS or FAIL, and draws the
# tick periods and the CPU per second of play into build/bench/performance.png, or
# with --update-docs into the committed docs/performance.png.
# Other options go to bench/run.py (--rounds N, --play SECONDS, --idle SECONDS, --quick,
# --check, --variant VAR=VALUE).
#   scripts/bench.sh --web [OPTION...]  instead builds for the browser (scripts/web.sh) and
#                                       measures the game in headless Chromium (bench/web.py:
#                                       --play SECONDS, --loads N, --interval SECONDS, --check)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --web ]; then
    shift
    build=${BUILD_DIR:-build-web}
    BUILD_DIR=$build scripts/web.sh
    export PYTHONPATH=$PWD PYTHONDONTWRITEBYTECODE=1 ZABROLO_BUILD=$PWD/$build
    exec /usr/bin/python3 bench/web.py "$build/site" --json "$build/bench-web.json" "$@"
fi
build=${BUILD_DIR:-build}
picture=$build/bench/performance.png
options=()
for option in "$@"; do
    if [ "$option" = --update-docs ]; then
        picture=docs/performance.png
    else
        options+=("$option")
    fi
done
scripts/deps.sh test
BUILD_DIR=$build scripts/build.sh linux
export PYTHONPATH=$PWD PYTHONDONTWRITEBYTECODE=1
status=0
/usr/bin/python3 bench/run.py --build "$build" --json "$build/bench.json" "${options[@]}" || status=$?
if [ -f "$build/bench.json" ]; then
    mkdir -p "$(dirname "$picture")"
    /usr/bin/python3 bench/plot.py "$build/bench.json" "$picture"
    echo "The picture: $picture"
fi
exit $status
