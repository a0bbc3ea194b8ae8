#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""Checks of the installed game: what `cmake --install` and the .deb put on a system, each
file validated by its own tool, and the installed program started on X11 and on Wayland.

Usage: PYTHONPATH=. python3 tests/packaging/linux/check_packaging.py CHECK --build DIR
           --source DIR --stage DIR --version X.Y.Z [--work DIR] [--homepage URL]
           [--screenshot-url URL] [--maintainer "NAME <ADDRESS>"]
"""

import argparse
import configparser
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

from harness import QUITTER_BOX
from harness.wayland import WaylandGame, WaylandSession
from harness.x11 import XGame, XSession

DESKTOP = "usr/share/applications/zabrolo.desktop"
METAINFO = "usr/share/metainfo/io.github.zabrolo.Zabrolo.metainfo.xml"
MANPAGE = "usr/share/man/man6/zabrolo.6.gz"
ICON_PNG = "usr/share/icons/hicolor/32x32/apps/zabrolo.png"
ICON_SVG = "usr/share/icons/hicolor/scalable/apps/zabrolo.svg"

# Everything that an install under /usr gives, and nothing more.
INSTALLED = sorted([
    "usr/bin/zabrolo",
    DESKTOP,
    ICON_PNG,
    ICON_SVG,
    METAINFO,
    MANPAGE,
    "usr/share/doc/zabrolo/copyright",
    "usr/share/doc/zabrolo/changelog.gz",
])
# The .deb holds the same, with the program where Debian keeps games.
PACKAGED = sorted("usr/games/zabrolo" if f == "usr/bin/zabrolo" else f for f in INSTALLED)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def run(command, **kwargs):
    """Runs a command and returns what it printed; a failure shows its output."""
    done = subprocess.run(command, capture_output=True, text=True, **kwargs)
    if done.returncode != 0:
        raise Failure(f"{' '.join(command)} exited with {done.returncode}:\n"
                      f"{done.stdout}{done.stderr}")
    return done.stdout + done.stderr


def files_under(root):
    found = []
    for folder, _, names in os.walk(root):
        for name in names:
            found.append(os.path.relpath(os.path.join(folder, name), root))
    return sorted(found)


def compare_lists(what, found, expected):
    missing = sorted(set(expected) - set(found))
    extra = sorted(set(found) - set(expected))
    check(not missing and not extra,
          f"{what}: missing {missing or 'nothing'}, unexpected {extra or 'nothing'}")


def read_desktop(path):
    entry = configparser.RawConfigParser(delimiters=("=",), interpolation=None)
    entry.optionxform = str
    entry.read(path, encoding="utf-8")
    return entry["Desktop Entry"]


def install(args):
    shutil.rmtree(args.stage, ignore_errors=True)
    env = dict(os.environ, DESTDIR=args.stage)
    run(["cmake", "--install", args.build, "--prefix", "/usr"], env=env)
    compare_lists("installed files", files_under(args.stage), INSTALLED)
    program = os.path.join(args.stage, "usr/bin/zabrolo")
    check(os.access(program, os.X_OK), f"{program} is not executable")
    with open(os.path.join(args.stage, "usr/share/doc/zabrolo/copyright")) as f:
        check_copyright_source(f.read(), args.homepage)


# A web address is given by whoever builds the packages, or left out: never one that
# leads nowhere.
def check_copyright_source(text, homepage):
    header = text.split("\n\n")[0]
    sources = re.findall(r"^Source: (.*)$", header, re.M)
    check(sources == ([homepage] if homepage else []),
          f"the copyright file's Source: {sources}, configured {homepage!r}")


def check_metainfo_addresses(root, homepage, screenshot):
    urls = [(u.get("type"), u.text) for u in root.findall("url")]
    check(urls == ([("homepage", homepage)] if homepage else []),
          f"the metainfo's addresses {urls}, configured {homepage!r}")
    images = [i.text for i in root.findall("screenshots/screenshot/image")]
    check(images == ([screenshot] if screenshot else []),
          f"the metainfo's screenshots {images}, configured {screenshot!r}")
    for url in [url for _, url in urls] + images:
        check(url.startswith("https://"), f"{url} is not a web address")


def desktop_entry(args):
    path = os.path.join(args.stage, DESKTOP)
    run(["desktop-file-validate", path])
    entry = read_desktop(path)
    expected = {
        "Type": "Application",
        "Name": "Zabrolo",
        "Exec": "zabrolo",
        "Icon": "zabrolo",
        "Terminal": "false",
        "StartupWMClass": "zabrolo",
    }
    for key, value in expected.items():
        check(entry.get(key) == value, f"{key}={entry.get(key)}, expected {value}")
    for key in ("Comment", "Comment[fr]"):
        check(entry.get(key), f"no {key}")
    check(entry["Comment"] != entry["Comment[fr]"], "the French comment is the English one")
    categories = entry.get("Categories", "").split(";")
    check({"Game", "ArcadeGame"} <= set(categories), f"Categories: {categories}")
    # What the menu starts and shows must be among the installed files.
    check(os.access(os.path.join(args.stage, "usr/bin", entry["Exec"]), os.X_OK),
          f"Exec={entry['Exec']} is not an installed program")
    for folder in ("32x32/apps", "scalable/apps"):
        icons = os.listdir(os.path.join(args.stage, "usr/share/icons/hicolor", folder))
        check(any(os.path.splitext(f)[0] == entry["Icon"] for f in icons),
              f"Icon={entry['Icon']} is not in hicolor/{folder}: {icons}")


def metainfo(args):
    path = os.path.join(args.stage, METAINFO)
    run(["appstreamcli", "validate", "--no-net", "--pedantic", path])
    root = ET.parse(path).getroot()
    check(root.get("type") == "desktop-application", f"component type {root.get('type')}")
    check(root.findtext("id") + ".metainfo.xml" == os.path.basename(path),
          f"id {root.findtext('id')} does not name the file {os.path.basename(path)}")
    launchable = root.find("launchable[@type='desktop-id']")
    check(launchable is not None and os.path.isfile(
        os.path.join(args.stage, "usr/share/applications", launchable.text)),
        "the launchable is not the installed desktop entry")
    check(root.findtext("project_license") == "MIT", "project_license is not MIT")
    check(root.find("content_rating[@type='oars-1.1']") is not None, "no OARS content rating")
    check(root.findtext("developer/name"), "no developer name")
    check(root.find("description/p") is not None, "no description")
    releases = [r.get("version") for r in root.findall("releases/release")]
    check(releases and releases[0] == args.version,
          f"latest release {releases[:1]}, the project is at {args.version}")
    binaries = [b.text for b in root.findall("provides/binary")]
    for binary in binaries:
        check(os.path.isfile(os.path.join(args.stage, "usr/bin", binary)),
              f"provides binary {binary}, which is not installed")
    check_metainfo_addresses(root, args.homepage, args.screenshot_url)


def manpage(args):
    path = os.path.join(args.stage, MANPAGE)
    env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
    # man prints groff's warnings (a bad macro, a line that does not fit) on stderr.
    done = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", path], env=env,
                          capture_output=True, text=True)
    check(done.returncode == 0 and not done.stderr,
          f"man exited with {done.returncode}:\n{done.stderr}")
    text = done.stdout
    for heading in ("NAME", "SYNOPSIS", "DESCRIPTION", "HOW TO PLAY", "FILES", "EXIT STATUS"):
        check(re.search(rf"^{heading}$", text, re.M), f"no section {heading}")
    # apropos and whatis read the NAME line through lexgrog.
    whatis = run(["lexgrog", path])
    check(re.search(r'"zabrolo - .+"', whatis), f"lexgrog found no NAME line: {whatis}")
    with gzip.open(path, "rt", encoding="utf-8") as source:
        title = source.readline()
    check(f'"Zabrolo {args.version}"' in title, f"the title line names another version: {title}")


def icons(args):
    png = os.path.join(args.stage, ICON_PNG)
    check(run(["identify", "-format", "%m %w %h", png]).split() == ["PNG", "32", "32"],
          f"{png} is not a 32 x 32 PNG")
    # The scalable icon must be the same picture: rendered at 32 x 32, only the ball's
    # smoothed outline may differ from the hand-made pixels.
    with tempfile.TemporaryDirectory() as scratch:
        rendered = os.path.join(scratch, "rendered.png")
        run(["rsvg-convert", "-w", "32", "-h", "32", "-o", rendered,
             os.path.join(args.stage, ICON_SVG)])
        done = subprocess.run(["compare", "-metric", "AE", "-fuzz", "20%", png, rendered,
                               "null:"], capture_output=True, text=True)
        check(done.returncode in (0, 1), f"compare failed: {done.stderr}")
        differing = int(float(done.stderr.split()[0]))
        check(differing <= 48, f"the SVG icon differs from the PNG in {differing} of 1024 pixels")


def installed_runs(args):
    """The installed program, started as the menu would, shows its window on X11."""
    entry = read_desktop(os.path.join(args.stage, DESKTOP))
    program = os.path.join(args.stage, "usr/bin", entry["Exec"])
    with XSession() as session, XGame(session, program) as game:
        props = session.run(["xprop", "-id", str(game.window), "WM_CLASS",
                             "_NET_WM_ICON"]).decode(errors="replace")
        # The menu entry's StartupWMClass ties the running window to the entry.
        wm_class = re.search(r'WM_CLASS\(STRING\) = "([^"]*)", "([^"]*)"', props)
        check(wm_class and wm_class.group(2) == entry["StartupWMClass"],
              f"window class {wm_class and wm_class.groups()}, the entry says "
              f"{entry['StartupWMClass']}")
        check(re.search(r"Icon \(32 x 32\)", props), f"the window has no 32 x 32 icon:\n"
                                                    f"{props[:300]}")
        # "Quitter" ends the game with the status its manual page gives.
        game.click_centre(QUITTER_BOX)
        status = game.wait_exit(20)
        check(status == 0, f"the game ended with {status} after Quitter")


def deb(args):
    """Builds the .deb with CPack and checks its fields, its files and lintian's verdict."""
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    run(["cpack", "-G", "DEB", "--config", os.path.join(args.build, "CPackConfig.cmake"),
         "-B", args.work])
    debs = [f for f in os.listdir(args.work) if f.endswith(".deb")]
    check(len(debs) == 1, f"cpack made {debs}")
    package = os.path.join(args.work, debs[0])
    arch = run(["dpkg", "--print-architecture"]).strip()
    check(debs[0] == f"zabrolo_{args.version}_{arch}.deb", f"package file {debs[0]}")

    fields = {}
    for name in ("Package", "Version", "Architecture", "Section", "Priority", "Maintainer",
                 "Homepage", "Depends", "Recommends", "Description"):
        fields[name] = run(["dpkg-deb", "-f", package, name]).rstrip("\n")
    expected = {"Package": "zabrolo", "Version": args.version, "Architecture": arch,
                "Section": "games", "Priority": "optional"}
    for name, value in expected.items():
        check(fields[name] == value, f"{name}: {fields[name]!r}, expected {value!r}")
    check(re.fullmatch(r"[^<>]+ <[^@<>\s]+@[^@<>\s]+>", fields["Maintainer"]),
          f"Maintainer: {fields['Maintainer']!r}")
    check(fields["Maintainer"] == args.maintainer,
          f"Maintainer: {fields['Maintainer']!r}, configured {args.maintainer!r}")
    check(fields["Homepage"] == args.homepage,
          f"Homepage: {fields['Homepage']!r}, configured {args.homepage!r}")
    summary, _, long = fields["Description"].partition("\n")
    check(summary and len(summary) <= 80 and long.strip(), f"Description: {fields['Description']!r}")
    depends = [d.split()[0] for d in fields["Depends"].split(", ")]
    # fonts-liberation is ours; the Qt and C++ libraries come from dpkg-shlibdeps.
    for needed in ("fonts-liberation", "libqt6widgets6", "libqt6gui6", "libqt6core6",
                   "libstdc++6", "libc6"):
        check(needed in depends, f"Depends lacks {needed}: {fields['Depends']}")
    for wanted in ("qt6-wayland", "qt6-translations-l10n"):
        check(wanted in fields["Recommends"], f"Recommends: {fields['Recommends']!r}")

    listing = run(["dpkg-deb", "-c", package]).splitlines()
    files = []
    for line in listing:
        mode, owner, _, _, _, path = line.split(None, 5)
        check(owner == "root/root", f"{path} belongs to {owner}")
        check(mode in ("drwxr-xr-x", "-rw-r--r--", "-rwxr-xr-x"), f"{path} has mode {mode}")
        if not mode.startswith("d"):
            files.append(path.removeprefix("./"))
    compare_lists("files in the .deb", sorted(files), PACKAGED)

    # lintian's exit status is not its verdict on every version: read the tags.
    done = subprocess.run(["lintian", "--no-tag-display-limit", package],
                          capture_output=True, text=True)
    errors = [line for line in done.stdout.splitlines() if line.startswith("E:")]
    check(not errors, "lintian found errors:\n" + "\n".join(errors))
    # Every dependency can be had, so apt would install the package as it is.
    run(["apt-get", "install", "--simulate", "--no-install-recommends", package])


def wayland(args):
    """The installed program as a native client of the tests' headless Wayland desktop:
    the compositor lists its top-level window, named after the desktop entry, and the
    window shows the court."""
    entry = read_desktop(os.path.join(args.stage, DESKTOP))
    program = os.path.join(args.stage, "usr/bin", entry["Exec"])
    with WaylandSession() as session:
        try:
            # Found by the program's pid, shown once the court and the strip are painted.
            game = WaylandGame(session, program, app_id=None)
        except AssertionError as failure:
            raise Failure(f"the game's window on the Wayland desktop: {failure}")
        try:
            window = game.shown
            check(window["shell"] == "xdg_shell", f"not a native Wayland window: {window['shell']}")
            check(window["name"] == entry["Name"],
                  f"window title {window['name']!r}, the entry says {entry['Name']!r}")
            check(window["app_id"] == os.path.splitext(os.path.basename(DESKTOP))[0],
                  f"app id {window['app_id']} does not name the desktop entry")
        finally:
            game.close()


def addresses(args):
    """A build given its addresses puts each where it belongs, and the metainfo stays
    valid: a scratch tree configured (nothing built) with addresses of its own."""
    shutil.rmtree(args.work, ignore_errors=True)
    given = {"ZABROLO_HOMEPAGE": "https://zabrolo.example.org/",
             "ZABROLO_SCREENSHOT_URL": "https://zabrolo.example.org/capture?taille=1&format=png",
             "ZABROLO_MAINTAINER": "Jeanne Dupont <jeanne@zabrolo.example.org>"}
    run(["cmake", "-S", args.source, "-B", args.work, "-G", "Ninja", "-DBUILD_TESTING=OFF",
         "-DZABROLO_BENCH=OFF"] + [f"-D{name}={value}" for name, value in given.items()])
    packaging = os.path.join(args.work, "packaging", "linux")
    path = os.path.join(packaging, os.path.basename(METAINFO))
    run(["appstreamcli", "validate", "--no-net", "--pedantic", path])
    check_metainfo_addresses(ET.parse(path).getroot(), given["ZABROLO_HOMEPAGE"],
                             given["ZABROLO_SCREENSHOT_URL"])
    with open(os.path.join(packaging, "copyright")) as f:
        check_copyright_source(f.read(), given["ZABROLO_HOMEPAGE"])
    with open(os.path.join(packaging, "changelog")) as f:
        trailer = f.read().rstrip().splitlines()[-1]
    check(trailer.startswith(f" -- {given['ZABROLO_MAINTAINER']}  "), f"changelog: {trailer!r}")
    with open(os.path.join(args.work, "CPackConfig.cmake")) as f:
        config = f.read()
    for variable, value in (("CPACK_DEBIAN_PACKAGE_HOMEPAGE", given["ZABROLO_HOMEPAGE"]),
                            ("CPACK_DEBIAN_PACKAGE_MAINTAINER", given["ZABROLO_MAINTAINER"])):
        check(f'set({variable} "{value}")' in config, f"CPackConfig.cmake: no {variable} {value}")
    shutil.rmtree(args.work, ignore_errors=True)


def cache_values(build):
    values = {}
    with open(os.path.join(build, "CMakeCache.txt")) as f:
        for line in f:
            name, sep, value = line.rstrip("\n").partition("=")
            if sep and not line.startswith(("#", "//")):
                values[name.split(":")[0]] = value
    return values


def presets(args):
    """CMakePresets.json's Linux presets, with which the scripts configure: each gives the
    game's options whole, so that one folder configured with each in turn (start.sh's and
    test.sh's build/) takes exactly the last one's. A scratch tree here, nothing built."""
    shutil.rmtree(args.work, ignore_errors=True)
    options = ("BUILD_TESTING", "ZABROLO_BENCH", "ZABROLO_SANITIZE")
    # In an order that turns every option both ways; the benchmarks measure nothing under
    # the sanitizers.
    expected = [("linux-asan", ("ON", "OFF", "ON")), ("linux-play", ("OFF", "OFF", "OFF")),
                ("linux", ("ON", "ON", "OFF")), ("linux-asan", ("ON", "OFF", "ON"))]
    tree = os.path.join(args.work, "tree")
    for preset, wanted in expected:
        run(["cmake", "--preset", preset, "-B", tree], cwd=args.source)
        values = cache_values(tree)
        check(values.get("CMAKE_GENERATOR") == "Ninja", f"{preset}: not ninja's")
        found = tuple(values.get(name) for name in options)
        check(found == wanted, f"{preset}: {dict(zip(options, found))}, not {wanted}")
    shutil.rmtree(args.work, ignore_errors=True)


CHECKS = {f.__name__.replace("_", "-"): f for f in
          (install, desktop_entry, metainfo, manpage, icons, installed_runs, deb, wayland,
           addresses, presets)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("check", choices=CHECKS)
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--stage", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--work", help="a scratch folder of this check's own")
    parser.add_argument("--homepage", default="", help="the build's ZABROLO_HOMEPAGE")
    parser.add_argument("--screenshot-url", default="", help="its ZABROLO_SCREENSHOT_URL")
    parser.add_argument("--maintainer", default="", help="its ZABROLO_MAINTAINER")
    args = parser.parse_args()
    try:
        CHECKS[args.check](args)
    except (Failure, AssertionError) as failure:
        print(f"{args.check}: {failure}", file=sys.stderr)
        return 1
    print(f"{args.check}: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
