#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test. Needs no display: the tests
# that show the window start their own X server.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
scripts/build.sh -DBUILD_TESTING=ON -DZABROLO_BENCH=ON
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
