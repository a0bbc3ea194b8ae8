#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

# Ten minutes of real play under Xvfb, watching memory and pace (see soak.py).
# Usage: tests/robustness/soak.sh [PROGRAM [MINUTES]]     (build/ui/zabrolo, 10 minutes)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=${1:-$here/../../build/ui/zabrolo}
PYTHONPATH="$here/../..${PYTHONPATH:+:$PYTHONPATH}" exec python3 "$here/soak.py" "$program" "${2:-10}"
