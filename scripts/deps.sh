#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

# Installs the Debian packages that Zabrolo needs and that are missing.
#   scripts/deps.sh play    what building and playing needs
#   scripts/deps.sh test    that, what the tests need, and the Windows and browser builds'
#   scripts/deps.sh windows what building and testing for Windows needs (scripts/windows.sh)
#   scripts/deps.sh web     what building and testing for the browser needs (scripts/web.sh)
set -euo pipefail

# Building and playing; qt6-wayland lets the game run natively on a Wayland desktop, where
# libcanberra rings the sound theme's bell (through the sound server with libcanberra-pulse);
# qt6-translations-l10n has Qt's own texts in French, and the Windows packages and the
# browser's site carry them too, as the site carries Liberation Sans.
play=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins
      qt6-wayland libgl-dev libxcb1-dev fonts-liberation libcanberra-dev libcanberra-pulse
      qt6-translations-l10n)
# The tests and benchmarks: their libraries, an X server of their own with input and
# screenshot tools and a window manager, the fuzzer's compiler, valgrind, the checkers
# of the installed files and the .deb; a headless Wayland desktop (sway) with real input
# (wayvnc), screenshots (grim), and a sound server for the bell with its sounds; the
# desktop's accessibility bus with the library screen readers read it through; the
# benchmarks' picture; a reader of the captions in screenshots (tesseract, with its French);
# the C++ formatter (version 15: older ones refuse the project's
# .clang-format), the Python checker, the finder of unused Python and the checker of
# every file's licence (reuse).
test=(libgtest-dev libbenchmark-dev python3 xvfb xauth xdotool libxtst-dev libx11-dev
      libxdamage-dev x11-apps x11-utils imagemagick openbox clang libclang-rt-dev valgrind
      desktop-file-utils appstream lintian man-db librsvg2-bin
      sway wayvnc grim pulseaudio pulseaudio-utils sound-theme-freedesktop passwd
      dbus-daemon at-spi2-core python3-pyatspi python3-matplotlib clang-format-15
      tesseract-ocr tesseract-ocr-fra pyflakes3 vulture reuse)
# What the Windows and the browser's builds share: GoogleTest's sources, and what fetching,
# unpacking and patching Qt's source takes (dpkg-dev names the host's multiarch folder; the
# tests' checks of the .deb use it too).
cross=(googletest debian-archive-keyring xz-utils dpkg-dev patch)
# The Windows build: the cross compiler (posix threads, which Qt 6 needs), Wine to run the
# tests, NSIS for the installer.
windows=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools wine wine64
         nsis)
# The browser's build: emscripten (with its node, LLVM and binaryen), Brotli for the site's
# compressed files, rsvg-convert for its icons, fontTools and Qt's lconvert to cut its fonts
# and Qt's texts down to what the game shows; and for its tests, headless Chromium
# driven through its DevTools protocol from Debian's Python, whose pictures PIL reads, and
# the web servers whose settings docs/web.md gives (nginx with its Brotli module, Caddy).
web=(emscripten nodejs binaryen brotli librsvg2-bin python3-fonttools qt6-l10n-tools chromium
     python3-websocket python3-pil nginx libnginx-mod-http-brotli-static caddy)

case "${1:-play}" in
    play) wanted=("${play[@]}") ;;
    test) wanted=("${play[@]}" "${test[@]}" "${cross[@]}" "${windows[@]}" "${web[@]}") ;;
    windows) wanted=("${play[@]}" "${cross[@]}" "${windows[@]}") ;;
    web) wanted=("${play[@]}" "${cross[@]}" "${web[@]}") ;;
    *) echo "usage: $0 play|test|windows|web" >&2; exit 2 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
# The web servers are for the tests, which start servers of their own: the services that
# installing them just started are stopped and left off.
for service in nginx caddy; do
    if [[ " ${missing[*]} " == *" $service "* ]] && command -v systemctl >/dev/null; then
        "${sudo[@]}" systemctl disable --now "$service" 2>/dev/null || true
    fi
done
