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
# package of the Qt that the Linux build uses, into $ZABROLO_CACHE
# (${XDG_CACHE_HOME:-~/.cache}/zabrolo unless set), and reused afterwards; a change of Qt's
# version, of its options or patches (scripts/qt-cache.sh, scripts/qt-patches/web/), of
# emscripten or of its compiler builds a new one. The game is configured with the web preset
# of CMakePresets.json, and the CMake options given after it.
#
# Exits with 3, after one line saying what is missing and how to get it, when a
# prerequisite is missing (emscripten, Chromium for the tests, the fonts and texts built in,
# or Qt's source with no cached Qt), so that the test command can go on without the
# browser's build. ZABROLO_JOBS sets the parallel jobs (default: every core),
# ZABROLO_DEBIAN_MIRROR the archive Qt's source comes from, BUILD_DIR the game's build
# folder (build-web).
set -euo pipefail
cd "$(dirname "$0")/.."
step=web
qt_for=WebAssembly
build_dir=${BUILD_DIR:-build-web}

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

{ command -v emcc >/dev/null && [ -f "$web_qt_toolchain" ]; } ||
    missing "no emscripten: apt-get install emscripten"
command -v wasm-opt >/dev/null || missing "no binaryen: apt-get install binaryen"
command -v node >/dev/null || missing "no node: apt-get install nodejs"
command -v chromium >/dev/null || missing "no Chromium to run the tests in: apt-get install chromium"
/usr/bin/python3 -c 'import websocket' 2>/dev/null ||
    missing "no Python WebSocket client for the tests: apt-get install python3-websocket"
need_package googletest "GoogleTest sources"
need_package fonts-liberation "Liberation fonts to build in"
need_package qt6-translations-l10n "Qt's French translation"
need_package qt6-l10n-tools "Qt's lconvert to cut its French translation down"
need_package python3-fonttools "fontTools to cut the fonts down"
command -v brotli >/dev/null || missing "no Brotli for the site's files: apt-get install brotli"
command -v rsvg-convert >/dev/null ||
    missing "no rsvg-convert for the site's icons: apt-get install librsvg2-bin"
qt_host

# Qt's CMake files find emscripten through an SDK folder (EMSDK) laid out as emscripten's own
# SDK lays it: this one holds no more than its configuration and a link to Debian's emcc.
# The web preset names it too.
emsdk=$cache/emsdk
mkdir -p "$emsdk/upstream/emscripten"
ln -sfn "$(command -v emcc)" "$emsdk/upstream/emscripten/emcc"
echo "EMSCRIPTEN_ROOT = '/upstream/emscripten'" >"$emsdk/.emscripten"
export EMSDK=$emsdk

started=$SECONDS
qt_ready
# The game's own programs (the rules' tests and numbers) run under node.
qt_game "$@"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
echo "web: built in $((SECONDS - started)) s:"
ls -l "$build_dir/site" "$build_dir/zabrolo-$version-web.zip"

if [ -n "$serve" ]; then
    echo "web: the game at http://127.0.0.1:$port/ (Ctrl-C ends)"
    exec /usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$build_dir/site" "$port"
fi
