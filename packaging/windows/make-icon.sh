#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

# Remakes zabrolo.ico, the program's icon in Windows' sizes: the 32 x 32 picture as it is,
# the other sizes drawn from the scalable icon (librsvg2-bin, imagemagick).
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pictures=()
for size in 16 24 32 48 64 128 256; do
    if [ "$size" -eq 32 ]; then
        cp ../../ui/resources/zabrolo.png "$work/32.png"
    else
        rsvg-convert -w "$size" -h "$size" ../zabrolo.svg -o "$work/$size.png"
    fi
    pictures+=("$work/$size.png")
done
convert "${pictures[@]}" zabrolo.ico
