#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

# Configures with a Linux preset of CMakePresets.json, which holds the build's options, and
# builds, into build/ (or the folder given as $BUILD_DIR).
#   scripts/build.sh PRESET [CMAKE-OPTION...]   the options after the preset's
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "usage: $0 PRESET [CMAKE-OPTION...]" >&2; exit 2; }
preset=$1
shift
dir=${BUILD_DIR:-build}
cmake --preset "$preset" -B "$dir" "$@"
cmake --build "$dir" --parallel
