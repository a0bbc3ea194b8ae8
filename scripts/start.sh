#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh play
scripts/build.sh -DBUILD_TESTING=OFF -DZABROLO_BENCH=OFF
if [ -x build/ui/zabrolo ]; then
    exec build/ui/zabrolo
fi
echo "Built the rules library in build/; the window is not there yet."
