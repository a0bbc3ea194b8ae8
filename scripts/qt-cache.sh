# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

# Sourced by scripts/windows.sh and scripts/web.sh: a Qt for another system built once from
# Debian's own source package of the host's Qt, into the cache folder $ZABROLO_CACHE under a
# name that carries everything that changes it, and reused afterwards; then the game built
# with its target's preset of CMakePresets.json against that Qt.
#
# The sourcing script sets step (the target: windows or web, which names its lines, its
# preset, its Qt's options and patches below, and the cache's link to its Qt), qt_for (the
# system, in words) and build_dir (the game's build folder) before it sources this. This
# sets jobs, mirror and cache; qt_host sets what is known of the host's Qt, and qt_ready
# qt_id and qt_dir (the cache's folder of the Qt chosen).

jobs=${ZABROLO_JOBS:-$(nproc)}
mirror=${ZABROLO_DEBIAN_MIRROR:-http://deb.debian.org/debian}
# Exported for the presets, which find the cache's Qt through it; absolute, as a build
# folder reads it from elsewhere.
ZABROLO_CACHE=$(realpath -ms -- "${ZABROLO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zabrolo}")
export ZABROLO_CACHE
cache=$ZABROLO_CACHE

# Each target's Qt: the name of its system in the cache's folder names, the toolchain file
# Qt is configured with, Qt's configure options, and what says the compilers' versions.
# Patches to Qt's source are the files scripts/qt-patches/TARGET/*.patch, applied with
# patch -p1 in name order. Everything here goes into the cache's key.

# The smallest Qt that the game loads: Core, Gui, Widgets, the Windows platform plugin and
# the Windows styles. OpenGL stays on (its dynamic loader): without it the 6.4 platform
# plugin does not compile. Debian's tarball lacks wintab.h, hence no tablet events. rcc's
# zstd is left out, and so the game's resources are written without it.
windows_qt_system=win64
windows_qt_toolchain=$PWD/cmake/mingw-w64-x86_64.cmake
windows_qt_options=(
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
# The Debian packages' versions name their point releases, which the compilers' own do not
# ("12-posix"); there are none for a compiler that is not Debian's.
windows_qt_compilers() {
    x86_64-w64-mingw32-gcc-posix --version | sed -n 1p
    x86_64-w64-mingw32-g++-posix --version | sed -n 1p
    dpkg-query -W -f='${Package} ${Version}\n' gcc-mingw-w64-x86-64-posix \
        g++-mingw-w64-x86-64-posix 2>/dev/null || true
}

# The smallest Qt that the game loads: Core, Gui, Widgets and the wasm platform, static as
# Qt for WebAssembly must be, and single-threaded, so that a page needs no special headers
# from its server (threads need SharedArrayBuffer). OpenGL stays on: the wasm platform
# paints through WebGL, and has no backing store without it. Optimised for size: the page
# downloads all of it.
web_qt_system=wasm
web_qt_toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
web_qt_options=(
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

    # Core
    -DFEATURE_mimetype=OFF               # the MIME database, 339 KB of compressed data Brotli cannot shrink (builds with 0007)
    -DFEATURE_sha3_fast=OFF              # the small SHA-3, not the unrolled one (QCryptographicHash comes with the GL program cache)
    -DFEATURE_jalalicalendar=OFF         # calendars other than the Gregorian one, with their month names in every locale
    -DFEATURE_hijricalendar=OFF          # (the same)
    -DFEATURE_islamiccivilcalendar=OFF   # (the same)
    -DFEATURE_animation=OFF              # no animated widgets or styles; the wasm theme asks for none (builds with 0007)
    -DFEATURE_easingcurve=OFF            # (animation's curves)
    -DFEATURE_gestures=OFF               # no gesture recognisers: touches reach the game as mouse events
    -DFEATURE_commandlineparser=OFF      # the game reads no arguments
    -DFEATURE_settings=OFF               # no QSettings (the wasm one writes to IndexedDB)
    -DFEATURE_filesystemwatcher=OFF      # nothing to watch in a page
    -DFEATURE_xmlstream=OFF              # no XML read or written
    -DFEATURE_temporaryfile=OFF          # no temporary files

    # Gui
    -DFEATURE_textodfwriter=OFF          # rich text's readers and writers: the game's texts are plain
    -DFEATURE_textmarkdownreader=OFF     # (the same)
    -DFEATURE_textmarkdownwriter=OFF     # (the same)
    -DFEATURE_texthtmlparser=OFF         # (the same; Label1 is Qt::PlainText)
    -DFEATURE_cssparser=OFF              # no style sheets, no HTML
    -DFEATURE_pdf=OFF                    # no PDF writer
    -DFEATURE_picture=OFF                # no QPicture
    -DFEATURE_movie=OFF                  # no animated pictures (QLabel's QMovie)
    -DFEATURE_imageformat_bmp=OFF        # picture formats the game has none of (it has PNG and XPM)
    -DFEATURE_imageformat_ppm=OFF        # (the same)
    -DFEATURE_imageformat_xbm=OFF        # (the same)
    -DFEATURE_imageformatplugin=OFF      # no picture format plugins
    -DFEATURE_image_heuristic_mask=OFF   # QImage::createHeuristicMask, unused (TBitBtn masks by colour)
    -DFEATURE_image_text=OFF             # pictures' text chunks, unread
    -DFEATURE_imageio_text_loading=OFF   # (the same)
    -DFEATURE_desktopservices=OFF        # no links opened
    -DFEATURE_systemtrayicon=OFF         # no tray in a page
    -DFEATURE_sessionmanager=OFF         # no session in a page
    -DFEATURE_tabletevent=OFF            # the wasm platform sends no tablet events
    -DFEATURE_whatsthis=OFF              # no "What's This?" help
    -DFEATURE_undocommand=OFF            # no QUndoStack (the line edit's undo is its own)
    -DFEATURE_standarditemmodel=OFF      # no item models
    -DFEATURE_raster_64bit=OFF           # the painter's 16-bit-a-channel formats: the canvas is 8-bit ARGB
    -DFEATURE_raster_fp=OFF              # the painter's floating-point formats (the same)

    # Widgets
    -DFEATURE_style_stylesheet=OFF       # no style sheets
    -DFEATURE_style_windows=OFF          # the wasm theme's style is Fusion
    -DFEATURE_effects=OFF                # no menu fades or scrolls (the wasm theme asks for none)
    -DFEATURE_itemviews=OFF              # no list, table, tree, combo box, completer, file dialog... (builds with 0007)
    -DFEATURE_graphicsview=OFF           # no graphics scene
    -DFEATURE_mdiarea=OFF                # widgets the form never makes, from here on
    -DFEATURE_dockwidget=OFF
    -DFEATURE_mainwindow=OFF             # and with it the tool bar (builds with 0007)
    -DFEATURE_menubar=OFF                # (builds with 0007)
    -DFEATURE_toolbutton=OFF
    -DFEATURE_resizehandler=OFF
    -DFEATURE_statusbar=OFF
    -DFEATURE_statustip=OFF
    -DFEATURE_tabbar=OFF
    -DFEATURE_toolbox=OFF
    -DFEATURE_splitter=OFF
    -DFEATURE_splashscreen=OFF
    -DFEATURE_stackedwidget=OFF
    -DFEATURE_textedit=OFF
    -DFEATURE_lcdnumber=OFF
    -DFEATURE_dial=OFF
    -DFEATURE_progressbar=OFF
    -DFEATURE_commandlinkbutton=OFF
    -DFEATURE_radiobutton=OFF
    -DFEATURE_groupbox=OFF
    -DFEATURE_buttongroup=OFF
    -DFEATURE_formlayout=OFF
    -DFEATURE_sizegrip=OFF
    -DFEATURE_rubberband=OFF
    -DFEATURE_keysequenceedit=OFF
    -DFEATURE_calendarwidget=OFF
    -DFEATURE_datetimeedit=OFF
    -DFEATURE_scroller=OFF
    -DFEATURE_colordialog=OFF            # dialogs the game never opens (its one is the QMessageBox)
    -DFEATURE_filedialog=OFF
    -DFEATURE_fontdialog=OFF
    -DFEATURE_inputdialog=OFF
    -DFEATURE_errormessage=OFF
    -DFEATURE_wizard=OFF
    -DFEATURE_progressdialog=OFF

    # The bundled HarfBuzz without what Qt's shaping of TrueType text never reaches (Apple's
    # AAT tables, CFF outlines, variable fonts, its own font functions' hinting, deprecated
    # API): one option, as a single element of the array.
    "-DCMAKE_CXX_FLAGS=-DHB_LEAN -DHB_MINI"
)
# emcc names emscripten's version and its clang's; binaryen optimises what it links.
web_qt_compilers() {
    emcc -v 2>&1 | sed -n '1p; /clang version/p'
    wasm-opt --version
    dpkg-query -W -f='${Package} ${Version}\n' emscripten binaryen 2>/dev/null || true
}

# Says what is missing and how to get it, in one line, and ends the script with status 3.
missing() {
    echo "$step: $*" >&2
    exit 3
}

have_package() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

# Ends the script as missing does unless the Debian package $1 is installed; $2 says what it
# holds.
need_package() {
    have_package "$1" || missing "no $2: apt-get install $1"
}

# The host's Qt, whose moc, uic and rcc build the other Qt and the game, and so must be the
# same Qt as the source: its source version (qt_source_version) and version (qt_version),
# the folder of its CMake files (host_cmake_dir), and the Debian release whose archive has
# its source (suite), empty where the system names none.
qt_host() {
    have_package qt6-base-dev ||
        missing "no Qt's host tools: apt-get install qt6-base-dev qt6-base-dev-tools"
    command -v dpkg-architecture >/dev/null ||
        missing "no dpkg-architecture: apt-get install dpkg-dev"
    command -v patch >/dev/null || missing "no patch: apt-get install patch"
    qt_source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
    qt_version=${qt_source_version%%+*}
    host_cmake_dir=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null)/cmake
    suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
}

# Fetches Debian's source package of the host's Qt into $cache/source/ unless it is there;
# prints the tarball's path.
qt_fetch_tarball() {
    local src=$cache/source
    local tarball=$src/qt6-base_${qt_source_version%-*}.orig.tar.xz
    mkdir -p "$src/lists/partial" "$src/cache/archives/partial"
    if [ ! -f "$tarball" ]; then
        [ -n "$suite" ] ||
            missing "no Qt for $qt_for in $cache, and no Debian release named in /etc/os-release to fetch its source from"
        echo "$step: fetching Debian's source of Qt $qt_source_version" >&2
        cat >"$src/qt.sources" <<EOF
Types: deb-src
URIs: $mirror
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
        local apt=(apt-get -q -o "Dir::Etc::SourceList=$src/qt.sources" -o Dir::Etc::SourceParts=/dev/null
                   -o "Dir::State::Lists=$src/lists" -o "Dir::Cache=$src/cache"
                   -o APT::Sandbox::User="$(id -un)")
        # Fetched into a folder of its own first: an interrupted download leaves no
        # tarball that a later run would take for whole, and two scripts fetching at once
        # do not write into each other's files.
        local download
        download=$(mktemp -d "$src/download.XXXXXX")
        "${apt[@]}" update >"$download.log" 2>&1 &&
            (cd "$download" && "${apt[@]}" source --download-only "qt6-base=$qt_source_version") \
                >>"$download.log" 2>&1 ||
            { mv "$download.log" "$src/apt.log"; rm -rf "$download"
              missing "no Qt for $qt_for in $cache and Debian's source archive not reachable (see $src/apt.log): connect to $mirror and run again"; }
        mv "$download.log" "$src/apt.log"
        mv "$download"/* "$src/"
        rmdir "$download"
    fi
    echo "$tarball"
}

# Everything that makes the target's Qt, the text that the cache's key is the hash of: the
# source's version, the options, the toolchain file, the compilers, each patch. Kept in the
# Qt as zabrolo-options.txt, whose first line the Windows packages read to name the source
# they ship (packaging/windows/CMakeLists.txt).
qt_key_text() {
    printf '%s\n' "Qt $qt_source_version from Debian's source package" "${qt_options[@]}"
    echo "The toolchain file:"
    cat "$qt_toolchain"
    echo "The compilers:"
    "${step}_qt_compilers"
    local patch
    for patch in "${qt_patches[@]}"; do
        echo "The patch ${patch##*/}:"
        cat "$patch"
    done
}

# Unpacks the source tarball $1 into the folder $2 and applies the target's patches there,
# unless that tree is there already, writing what patch says into the log $3. The tree is
# named by the cache's key, which carries the patches, and takes its name only once whole
# and patched: it is never patched twice, nor taken unpatched or with other patches.
qt_unpack() {
    local tarball=$1 tree=$2 log=$3 patch
    [ -f "$tree/CMakeLists.txt" ] && return
    rm -rf "$tree" "$tree.partial"
    mkdir -p "$tree.partial"
    tar -xf "$tarball" -C "$tree.partial" --strip-components=1
    for patch in "${qt_patches[@]}"; do
        echo "$step: applying $patch" >>"$log"
        patch -d "$tree.partial" -p1 --forward --batch --no-backup-if-mismatch \
            -i "$PWD/$patch" >>"$log" 2>&1 ||
            { rm -rf "$tree.partial"
              echo "$step: $patch does not apply to Qt $qt_source_version's source, see $log" >&2
              exit 1; }
    done
    mv "$tree.partial" "$tree"
}

# Builds Qt from the tree $1 in $cache/build-$qt_id (kept after a failure with the tree, so
# that the next run goes on from there), and installs it into a temporary folder that takes
# its final name last: a cache folder under its final name is always a whole Qt. Its log
# and key's text go with it; its build tree and unpacked source are removed.
qt_build() {
    local tree=$1 work=$cache/build-$qt_id stage=$cache/$qt_id.partial log started tarball
    log=$work.log
    started=$SECONDS
    tarball=$(qt_fetch_tarball)
    : >"$log"
    qt_unpack "$tarball" "$tree" "$log"
    mkdir -p "$work"
    echo "$step: building Qt $qt_version for $qt_for into $qt_dir ($jobs jobs; log: $log)"
    cmake -S "$tree" -B "$work" -G Ninja -DCMAKE_INSTALL_PREFIX="$qt_dir" -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" -DCMAKE_TOOLCHAIN_FILE="$qt_toolchain" \
        "${qt_options[@]}" >>"$log" 2>&1 ||
        { tail -n 20 "$log" >&2; echo "$step: configuring Qt failed, see $log" >&2; exit 1; }
    # ninja's own [done/total] counter, shown at every 5 %.
    set +e
    ninja -C "$work" -j "$jobs" 2>&1 | tee -a "$log" |
        awk -v step="$step" 'match($0, /^\[[0-9]+\/[0-9]+\]/) {
                 split(substr($0, 2, RLENGTH - 2), n, "/")
                 p = int(100 * n[1] / n[2] / 5) * 5
                 if (p > shown) { shown = p; printf "%s: Qt %3d %% (%d of %d)\n", step, p, n[1], n[2]; fflush() }
             }'
    local status=${PIPESTATUS[0]}
    set -e
    if [ "$status" -ne 0 ]; then
        grep -m 3 -A 10 'FAILED:' "$log" >&2 || tail -n 20 "$log" >&2
        echo "$step: building Qt failed, see $log" >&2
        exit 1
    fi
    rm -rf "$stage"
    DESTDIR=$stage ninja -C "$work" install >>"$log" 2>&1 ||
        { echo "$step: installing Qt failed, see $log" >&2; exit 1; }
    printf '%s\n' "$qt_key" >"$stage$qt_dir/zabrolo-options.txt"
    mv "$log" "$stage$qt_dir/zabrolo-build.log"
    mv "$stage$qt_dir" "$qt_dir"
    # The build tree and the unpacked source (some 1.5 GB and 300 MB) are not needed again;
    # the tarball stays for a rebuild with other options.
    rm -rf "$stage" "$work" "$tree"
    echo "$step: Qt built in $((SECONDS - started)) s"
}

# The target's Qt from the cache, or built into it; then the link $step-qt in the cache, by
# which the target's preset finds it, renewed either way.
qt_ready() {
    local system=${step}_qt_system toolchain=${step}_qt_toolchain options=${step}_qt_options[@]
    local tree
    qt_toolchain=${!toolchain}
    qt_options=("${!options}")
    qt_patches=()
    if [ -d "scripts/qt-patches/$step" ]; then
        mapfile -d '' -t qt_patches < <(find "scripts/qt-patches/$step" -maxdepth 1 -type f \
                                             -name '*.patch' -print0 | LC_ALL=C sort -z)
    fi
    qt_key=$(qt_key_text)
    qt_id=qt-$qt_version-${!system}-$(printf '%s\n' "$qt_key" | sha256sum | cut -c1-12)
    qt_dir=$cache/$qt_id
    tree=$cache/source/qtbase-${qt_id#qt-}
    if [ -d "$qt_dir" ]; then
        echo "$step: Qt $qt_version for $qt_for from $qt_dir"
        # Whatever an interrupted clean-up after its install left.
        rm -rf "$cache/build-$qt_id" "$cache/build-$qt_id.log" "$tree"
    else
        qt_build "$tree"
    fi
    ln -sfn "$qt_id" "$cache/$step-qt"
}

# The game's build folder configured with the target's preset and the CMake options given,
# then built, against the Qt that qt_ready chose. The folder notes that Qt's name in
# zabrolo-qt.txt once configured; one configured against another Qt, or with no note, is
# configured afresh and built from clean, as its CMake cache keeps that Qt's findings and
# its objects, compiled through the same link, need not look out of date.
qt_game() {
    local stamp=$build_dir/zabrolo-qt.txt fresh=()
    if [ -f "$build_dir/CMakeCache.txt" ] && [ "$(cat "$stamp" 2>/dev/null)" != "$qt_id" ]; then
        echo "$step: $build_dir was not configured against this Qt: starting it afresh"
        fresh=(--fresh)
    fi
    rm -f "$stamp"
    cmake --preset "$step" -B "$build_dir" "${fresh[@]}" "$@"
    echo "$qt_id" >"$stamp"
    if [ ${#fresh[@]} -ne 0 ]; then
        cmake --build "$build_dir" --target clean
    fi
    cmake --build "$build_dir" --parallel "$jobs"
}
