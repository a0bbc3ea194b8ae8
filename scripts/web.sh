#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

# Builds the game for the browser (WebAssembly) into build-web/: the site in
# build-web/site/ that any static web server can serve, and its zip.
#   scripts/web.sh [CMAKE-OPTION...]  builds
#   scripts/web.sh --serve [PORT]     builds, then serves the site on 127.0.0.1 (port 8080
#                                     unless given) until interrupted
#
# Qt for WebAssembly is built once with Debian's emscripten from Debian's own source
# package of the Qt that the Linux build uses, into ${XDG_CACHE_HOME:-~/.cache}/zabrolo/,
# and reused afterwards; a change of Qt's version, of its options, of emscripten or of its
# compiler builds a new one.
#
# Exits with 3, after one line saying what is missing and how to get it, when a
# prerequisite is missing (emscripten, Chromium for the tests, or Qt's source with no
# cached Qt), so that the test command can go on without the browser's build.
# ZABROLO_JOBS sets the parallel jobs (default: every core), ZABROLO_DEBIAN_MIRROR the
# archive Qt's source comes from, BUILD_DIR the game's build folder (build-web).
set -euo pipefail
cd "$(dirname "$0")/.."
step=web
qt_for=WebAssembly
build_dir=${BUILD_DIR:-build-web}
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

serve=
port=8080
if [ "${1:-}" = --serve ]; then
    serve=yes
    shift
    if [[ "${1:-}" =~ ^[0-9]+$ ]]; then
        port=$1
        shift
    fi
fi

# shellcheck source=scripts/qt-cache.sh
source scripts/qt-cache.sh

# emscripten's tools are node programs, and node need not be Debian's: the modules they
# load (acorn) are found through Debian's folder of node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

{ command -v emcc >/dev/null && [ -f "$toolchain" ]; } ||
    missing "no emscripten: apt-get install emscripten"
command -v wasm-opt >/dev/null || missing "no binaryen: apt-get install binaryen"
command -v node >/dev/null || missing "no node: apt-get install nodejs"
command -v chromium >/dev/null || missing "no Chromium to run the tests in: apt-get install chromium"
/usr/bin/python3 -c 'import websocket' 2>/dev/null ||
    missing "no Python WebSocket client for the tests: apt-get install python3-websocket"
[ -d /usr/src/googletest ] || missing "no GoogleTest sources: apt-get install googletest"
[ -f /usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf ] ||
    missing "no Liberation fonts to build in: apt-get install fonts-liberation"
command -v brotli >/dev/null || missing "no Brotli for the site's files: apt-get install brotli"
command -v rsvg-convert >/dev/null ||
    missing "no rsvg-convert for the site's icons: apt-get install librsvg2-bin"
[ -f /usr/share/qt6/translations/qtbase_fr.qm ] ||
    missing "no Qt's French translation: apt-get install qt6-translations-l10n"
qt_host

# The smallest Qt that the game loads: Core, Gui, Widgets and the wasm platform, static as
# Qt for WebAssembly must be, and single-threaded, so that a page needs no special headers
# from its server (threads need SharedArrayBuffer). OpenGL stays on: the wasm platform
# paints through WebGL, and has no backing store without it. Optimised for size: the page
# downloads all of it.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DFEATURE_optimize_size=ON
    -DFEATURE_thread=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_testlib=OFF
    -DFEATURE_zstd=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_gif=OFF
    -DFEATURE_ico=OFF
    -DFEATURE_sse2=OFF
)
emscripten_version=$(dpkg-query -W -f='${Version}' emscripten)
compiler_version=$(printf '%s ' "$(clang-14 --version | head -n 1)" "$(wasm-opt --version)")
options_hash=$( (printf '%s\n' "$qt_source_version" "$emscripten_version" "$compiler_version" \
                     "${qt_options[@]}"
                 cat "$toolchain") | sha256sum | cut -c1-12)
qt_id=qt-$qt_version-wasm-$options_hash
qt_dir=$cache/$qt_id

# Qt's CMake files find emscripten through an SDK folder (EMSDK) laid out as emscripten's own
# SDK lays it: this one holds no more than its configuration and a link to Debian's emcc.
emsdk=$cache/emsdk
mkdir -p "$emsdk/upstream/emscripten"
ln -sfn "$(command -v emcc)" "$emsdk/upstream/emscripten/emcc"
echo "EMSCRIPTEN_ROOT = '/upstream/emscripten'" >"$emsdk/.emscripten"
export EMSDK=$emsdk

started=$SECONDS
# Unpacked into a folder of its own: the Windows build removes its own tree once built. The
# game's own programs (the rules' tests and numbers) run under node.
qt_ready "$cache/source/qtbase-web-$qt_version" web-qt -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    "${qt_options[@]}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$qt_dir/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON "$@"
cmake --build "$build_dir" --parallel "$jobs"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
echo "web: built in $((SECONDS - started)) s:"
ls -l "$build_dir/site" "$build_dir/zabrolo-$version-web.zip"

if [ -n "$serve" ]; then
    echo "web: the game at http://127.0.0.1:$port/ (Ctrl-C ends)"
    exec /usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$build_dir/site" "$port"
fi
