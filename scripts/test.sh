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
# Each build's options are its preset's (CMakePresets.json); the folders are named here, as
# the tests run in them.
BUILD_DIR=build scripts/build.sh linux
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
BUILD_DIR=build-asan scripts/build.sh linux-asan
ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"
# The build for another system (windows or web: scripts/NAME.sh into build-NAME/), then its
# tests, labelled NAME; a missing prerequisite (status 3) skips both unless the second
# argument is "required".
other_system() {
    local name=$1 required=$2 status=0
    BUILD_DIR=build-$name "scripts/$name.sh" || status=$?
    if [ "$status" -eq 0 ]; then
        ctest --test-dir "build-$name" --output-on-failure -L "$name" --parallel "$(nproc)"
    elif [ "$status" -ne 3 ] || [ "$required" = required ]; then
        exit "$status"
    fi
}
other_system windows "${ZABROLO_WINDOWS:-}"
other_system web "${ZABROLO_WEB:-}"
