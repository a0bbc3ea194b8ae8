#!/usr/bin/env bash
# Sets up what is missing, builds, and runs the benchmarks: the rules' Tick and
# Launch, then zabrolo against the minimal Qt program and the plain X client under an
# X server of the test harness; prints each goal with PASS or FAIL, and draws the
# tick periods and the CPU per second of play into docs/performance.png.
# Options go to bench/run.py (--rounds N, --play SECONDS, --idle SECONDS, --quick, --check).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
scripts/build.sh -DZABROLO_BENCH=ON
build=${BUILD_DIR:-build}
export PYTHONPATH=$PWD PYTHONDONTWRITEBYTECODE=1
status=0
/usr/bin/python3 bench/run.py --build "$build" --json "$build/bench.json" "$@" || status=$?
if [ -f "$build/bench.json" ]; then
    /usr/bin/python3 bench/plot.py "$build/bench.json" docs/performance.png
fi
exit $status
