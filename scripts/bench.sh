#!/usr/bin/env bash
# Sets up what is missing, builds, and runs the benchmarks: the rules' Tick and
# Launch, then zabrolo against the floor program under an X server of its own.
# Options go to bench/run.py (--rounds N, --play SECONDS, --quick, --check).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
scripts/build.sh -DZABROLO_BENCH=ON
exec python3 bench/run.py --build "${BUILD_DIR:-build}" "$@"
