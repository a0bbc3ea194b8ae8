#!/usr/bin/env bash
# Sets up what is missing, checks that the C++ is formatted, builds, and runs every
# test; then builds again with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs every test there too, where any finding (leaks included) fails.
# Needs no display: the tests that show the window start their own X server.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
scripts/format.sh --check
scripts/build.sh -DBUILD_TESTING=ON -DZABROLO_BENCH=ON
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
BUILD_DIR=build-asan scripts/build.sh -DBUILD_TESTING=ON -DZABROLO_SANITIZE=ON
ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"
