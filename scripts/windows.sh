#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

# Builds the game for 64-bit Windows into build-windows/ and makes its zip and installer.
#
# Qt for Windows is built once from Debian's own source package of the Qt that the Linux
# build uses, into ${XDG_CACHE_HOME:-~/.cache}/zabrolo/, and reused afterwards; a change of
# Qt's version, of its options or of the toolchain builds a new one. The source comes
# through a private apt sources list, so the machine's apt setup is left alone.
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
source_dir=$PWD
build_dir=${BUILD_DIR:-build-windows}
toolchain=$source_dir/cmake/mingw-w64-x86_64.cmake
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

# The smallest Qt that the game loads: Core, Gui, Widgets, the Windows platform plugin and
# the Windows styles. OpenGL stays on (its dynamic loader): without it the 6.4 platform
# plugin does not compile. Debian's tarball lacks wintab.h, hence no tablet events. rcc's
# zstd is left out, and so the game's resources are written without it.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_system_zlib=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_testlib=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_gif=OFF
    -DFEATURE_ico=OFF
)
compiler_version=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
options_hash=$( (printf '%s\n' "$qt_source_version" "$compiler_version" "${qt_options[@]}"
                 cat "$toolchain") | sha256sum | cut -c1-12)
qt_id=qt-$qt_version-win64-$options_hash
qt_dir=$cache/$qt_id

started=$SECONDS
# The game's tests run under Wine.
qt_ready "$cache/source/qtbase-everywhere-src-$qt_version" windows-qt \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${qt_options[@]}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_FIND_ROOT_PATH="$qt_dir" -DCMAKE_PREFIX_PATH="$qt_dir" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON "$@"
cmake --build "$build_dir" --parallel "$jobs"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
echo "windows: built in $((SECONDS - started)) s:"
ls -l "$build_dir/zabrolo-$version-win64.zip" "$build_dir/zabrolo-$version-win64.exe"
