#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

# Sets up what is missing, checks that the C++ is formatted, builds, and runs every
# test; then builds again with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs every test there too, where any finding (leaks included) fails;
# then builds for Windows into build-windows/ and runs the Windows tests under Wine; then
# builds for the browser into build-web/ and runs the web tests in headless Chromium. A
# missing prerequisite of the Windows or the browser's build skips it with one line saying
# what is missing, unless ZABROLO_WINDOWS=required or ZABROLO_WEB=required.
# Needs no display: the tests that show the window start their own X server or browser.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
scripts/format.sh --check
scripts/build.sh -DBUILD_TESTING=ON -DZABROLO_BENCH=ON
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
BUILD_DIR=build-asan scripts/build.sh -DBUILD_TESTING=ON -DZABROLO_SANITIZE=ON
ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"
status=0
scripts/windows.sh || status=$?
if [ "$status" -eq 0 ]; then
    ctest --test-dir build-windows --output-on-failure -L windows --parallel "$(nproc)"
elif [ "$status" -ne 3 ] || [ "${ZABROLO_WINDOWS:-}" = required ]; then
    exit "$status"
fi
status=0
scripts/web.sh || status=$?
if [ "$status" -eq 0 ]; then
    ctest --test-dir build-web --output-on-failure -L web --parallel "$(nproc)"
elif [ "$status" -ne 3 ] || [ "${ZABROLO_WEB:-}" = required ]; then
    exit "$status"
fi
