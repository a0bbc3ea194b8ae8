#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

# Builds the game for 64-bit Windows into build-windows/ and makes its zip and installer.
#   scripts/windows.sh [CMAKE-OPTION...]  the options go to the configure, after the
#                                         windows preset's
#
# Qt for Windows is built once from Debian's own source package of the Qt that the Linux
# build uses, into $ZABROLO_CACHE (${XDG_CACHE_HOME:-~/.cache}/zabrolo unless set), and
# reused afterwards; a change of Qt's version, of its options or patches (scripts/qt-cache.sh,
# scripts/qt-patches/windows/), of the compiler or of the toolchain builds a new one. The
# source comes through a private apt sources list, so the machine's apt setup is left alone.
# The game is configured with the windows preset of CMakePresets.json.
#
# Exits with 3, after one line saying what is missing and how to get it, when a
# prerequisite is missing (the compiler, Wine, NSIS, dpkg's tools, GoogleTest's sources,
# Qt's French texts or host tools, or Qt's source with no cached Qt), so that the test
# command can go on without the Windows build. The game's build makes the zip and the
# installer too (the target packages), again whenever a file that they ship changed.
# ZABROLO_JOBS sets the parallel jobs (default: every core), ZABROLO_DEBIAN_MIRROR the
# archive Qt's source comes from, BUILD_DIR the game's build folder (build-windows).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build-windows}
step=windows
qt_for=Windows
# shellcheck source=scripts/qt-cache.sh
source scripts/qt-cache.sh

command -v x86_64-w64-mingw32-g++-posix >/dev/null ||
    missing "no MinGW-w64 compiler: apt-get install g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools"
command -v x86_64-w64-mingw32-windres >/dev/null ||
    missing "no MinGW-w64 binutils: apt-get install binutils-mingw-w64-x86-64"
command -v wine >/dev/null || missing "no Wine: apt-get install wine wine64"
command -v makensis >/dev/null || missing "no NSIS: apt-get install nsis"
need_package googletest "GoogleTest sources"
need_package qt6-translations-l10n "Qt's French translation"
qt_host

started=$SECONDS
qt_ready
# The game's tests run under Wine.
qt_game "$@"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
echo "windows: built in $((SECONDS - started)) s:"
ls -l "$build_dir/zabrolo-$version-win64.zip" "$build_dir/zabrolo-$version-win64.exe"
