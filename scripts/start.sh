#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

# Sets up what is missing, builds the game alone (the linux-play preset) into build/ (or
# $BUILD_DIR), and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build}
scripts/deps.sh play
BUILD_DIR=$dir scripts/build.sh linux-play
exec "$dir/ui/zabrolo"
