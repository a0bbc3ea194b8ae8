# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

# Sourced by scripts/windows.sh and scripts/web.sh: a Qt for another system built once from
# Debian's own source package of the host's Qt, into ${XDG_CACHE_HOME:-~/.cache}/zabrolo/
# under a name that carries what changes it, and reused afterwards.
#
# The sourcing script sets step (its name at the start of its lines), qt_for (the system,
# in words) and build_dir (the game's build folder) before it sources this, and qt_id and
# qt_dir (the cache's folder of its Qt) before it calls qt_ready. This sets jobs, mirror and
# cache, and qt_host sets what is known of the host's Qt.

jobs=${ZABROLO_JOBS:-$(nproc)}
mirror=${ZABROLO_DEBIAN_MIRROR:-http://deb.debian.org/debian}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/zabrolo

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

# Unpacks the source tarball into the folder $1 unless a whole tree is there already.
qt_unpack() {
    local tree=$1 tarball
    tarball=$(qt_fetch_tarball)
    if [ ! -f "$tree/CMakeLists.txt" ]; then
        rm -rf "$tree" "$tree.partial"
        mkdir -p "$tree.partial"
        tar -xf "$tarball" -C "$tree.partial" --strip-components=1
        mv "$tree.partial" "$tree"
    fi
}

# Builds Qt from the tree $1 with the CMake options that follow, in $cache/build-$qt_id
# (kept after a failure, so that the next run goes on from there), and installs it into a
# temporary folder that takes its final name last: a cache folder under its final name is
# always a whole Qt. The build tree and the unpacked source go once Qt is installed.
qt_build() {
    local tree=$1 work=$cache/build-$qt_id stage=$cache/$qt_id.partial log started
    shift
    log=$work.log
    started=$SECONDS
    qt_unpack "$tree"
    mkdir -p "$work"
    echo "$step: building Qt $qt_version for $qt_for into $qt_dir ($jobs jobs; log: $log)"
    cmake -S "$tree" -B "$work" -G Ninja -DCMAKE_INSTALL_PREFIX="$qt_dir" -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" "$@" >"$log" 2>&1 ||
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
    printf '%s\n' "Qt $qt_source_version from Debian's source package" "$@" \
        >"$stage$qt_dir/zabrolo-options.txt"
    mv "$stage$qt_dir" "$qt_dir"
    # The build tree and the unpacked source (some 1.5 GB and 300 MB) are not needed again;
    # the tarball stays for a rebuild with other options.
    rm -rf "$stage" "$work" "$tree"
    echo "$step: Qt built in $((SECONDS - started)) s"
}

# Qt from the cache, or built into it from the source unpacked into TREE with the options
# given after it; then the link LINK in the cache, by which CMakePresets.json's preset finds
# it, and the game's build folder ($build_dir) started afresh where it was configured with
# another Qt, as its CMake cache keeps every Qt module's folder.
qt_ready() {
    local tree=$1 link=$2
    shift 2
    if [ -d "$qt_dir" ]; then
        echo "$step: Qt $qt_version for $qt_for from $qt_dir"
    else
        mkdir -p "$cache"
        qt_build "$tree" "$@"
    fi
    ln -sfn "$qt_id" "$cache/$link"
    if [ -f "$build_dir/CMakeCache.txt" ] &&
        ! grep -qxF "Qt6_DIR:PATH=$qt_dir/lib/cmake/Qt6" "$build_dir/CMakeCache.txt"; then
        rm "$build_dir/CMakeCache.txt"
    fi
}
