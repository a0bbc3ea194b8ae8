#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh play
scripts/build.sh -DBUILD_TESTING=OFF -DZABROLO_BENCH=OFF
exec build/ui/zabrolo
