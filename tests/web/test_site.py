# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The built site as hosts get it: every file but the page, the service worker, the
manifest and the licences named by its content's hash, each with its Brotli and gzip
copies beside it, the worker listing every file; the manifest's icons; the licences and the
README in French; the zip holding the same files; and the site made again whenever one of
the page's files changes."""

import glob
import gzip
import hashlib
import json
import os
import re
import struct
import subprocess
import unittest
import zipfile

import harness

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
PAGE_SOURCES = os.path.join(SOURCE, "packaging", "web")
FIXED = {"index.html", "sw.js", "manifest.webmanifest"}
HASHED = re.compile(r"^(?P<stem>[a-z0-9-]+)\.(?P<hash>[0-9a-f]{12})\.(?P<ext>[a-z]+)$")
# The licence texts that the README names, and the parts that ship.
README = "licences/LISEZMOI.txt"


def site_files(site):
    """The site's files but their compressed copies, by their paths in it."""
    found = set()
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), site)
            if not path.endswith((".br", ".gz")):
                found.add(path)
    return found


def read(site, path):
    with open(os.path.join(site, path), "rb") as f:
        return f.read()


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    return struct.unpack(">II", data[16:24])


class SiteTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.site = harness.GameTestCase.PROGRAM
        cls.build = os.environ.get("ZABROLO_BUILD") or os.path.dirname(cls.site)
        cls.files = site_files(cls.site)

    def test_names_hashed_and_compressed_copies_beside(self):
        for path in sorted(self.files):
            with self.subTest(path=path):
                data = read(self.site, path)
                if path in FIXED or path.startswith("licences/"):
                    self.assertIsNone(HASHED.match(os.path.basename(path)))
                else:
                    found = HASHED.match(path)
                    self.assertTrue(found, "%s is not named by its hash" % path)
                    self.assertEqual(found["hash"], hashlib.sha256(data).hexdigest()[:12])
                packed = read(self.site, path + ".gz")
                self.assertEqual(packed[4:8], b"\0\0\0\0", "the .gz carries a time")
                self.assertEqual(gzip.decompress(packed), data)
                unpacked = subprocess.run(["brotli", "-d", "-c", os.path.join(
                    self.site, path + ".br")], capture_output=True, check=True).stdout
                self.assertEqual(unpacked, data)
        for kind in ("zabrolo.js", "zabrolo.wasm", "loader.js", "page.css"):
            stem, ext = kind.rsplit(".", 1)
            self.assertEqual(len([p for p in self.files if HASHED.match(p) and
                                  HASHED.match(p)["stem"] == stem and
                                  HASHED.match(p)["ext"] == ext]), 1, kind)

    def test_page_and_worker_name_the_site_as_it_is(self):
        page = read(self.site, "index.html").decode()
        named = set(re.findall(r'(?:src|href)="([^"]+)"', page))
        self.assertTrue(named, "the page names no file")
        for path in named:
            self.assertIn(path, self.files, "the page names %s" % path)
        # The worker keeps every file, and the page under its folder's address.
        worker = read(self.site, "sw.js").decode()
        listed = json.loads(re.search(r"^const FILES = (\[.*\]);$", worker, re.M)[1])
        self.assertEqual(len(listed), len(set(listed)))
        self.assertEqual(set(listed), (self.files - {"sw.js"}) | {"./"})
        self.assertRegex(worker, r'const VERSION = "[0-9a-f]{12}";')
        # The loader's sizes are the program's files'.
        [loader] = [p for p in self.files if p.startswith("loader.")]
        sizes = json.loads(re.search(r"const BYTES = (\{.*\});", read(self.site, loader)
                                     .decode())[1])
        self.assertTrue({p for p in sizes if p.endswith((".js", ".wasm"))})
        for path, size in sizes.items():
            self.assertEqual(os.path.getsize(os.path.join(self.site, path)), size, path)

    def test_manifest(self):
        manifest = json.loads(read(self.site, "manifest.webmanifest"))
        self.assertEqual(manifest["name"], "Zabrolo")
        self.assertEqual(manifest["short_name"], "Zabrolo")
        self.assertEqual(manifest["lang"], "fr")
        self.assertIn(manifest["display"], ("fullscreen", "standalone"))
        self.assertEqual(manifest["start_url"], "./")
        sizes = set()
        for icon in manifest["icons"]:
            width, height = png_size(read(self.site, icon["src"]))
            self.assertEqual(icon["sizes"], "%dx%d" % (width, height))
            sizes.add(width)
        # What an install asks for.
        self.assertTrue({192, 512} <= sizes, sizes)

    def test_licences_of_what_ships(self):
        text = read(self.site, README)
        self.assertTrue(text.startswith(b"\xef\xbb\xbf"), "no byte-order mark")
        text = text[3:].decode()
        named = set(re.findall(r"licences/[A-Za-z0-9.+-]+\.txt", text))
        named |= {"licences/%s.txt" % name.strip()
                  for name in text.split("dossier licences :")[1].split(".\n")[0].split(",")}
        self.assertEqual(named | {README}, {p for p in self.files if p.startswith("licences/")})
        for part in ("qt6-base", "qt6-translations", "fonts-liberation", "emscripten"):
            self.assertRegex(text, r"source : %s \S+" % part)
        self.assertIn("scripts/qt-patches/web/", text)
        self.assertIn("GPL 3", text)
        page = read(self.site, "index.html").decode()
        self.assertIn('href="%s"' % README, page)

    def test_zip_holds_the_site(self):
        [package] = glob.glob(os.path.join(self.build, "zabrolo-*-web.zip"))
        with zipfile.ZipFile(package) as archive:
            held = {info.filename: info for info in archive.infolist() if not info.is_dir()}
            everything = {p for p in self.files} | {p + s for p in self.files for s in
                                                    (".br", ".gz")}
            self.assertEqual(set(held), everything)
            for path in held:
                self.assertEqual(archive.read(path), read(self.site, path), path)
        page = read(self.site, "index.html").decode()
        icon = re.search(r'<link rel="icon"[^>]* href="([^"]+)"', page)[1]
        self.assertIn(icon, held, "the zip has no icon")

    def test_site_made_again_when_a_page_file_changes(self):
        # Every file of the page's folder that the build reads, as it is, into the site.
        sources = sorted(name for name in os.listdir(PAGE_SOURCES)
                         if name != "CMakeLists.txt" and not name.endswith(".in"))
        self.assertIn("index.html", sources)
        page = os.path.join(self.site, "index.html")
        for name in sources:
            with self.subTest(changed=name):
                before = os.stat(page).st_mtime_ns
                os.utime(os.path.join(PAGE_SOURCES, name))
                done = subprocess.run(["cmake", "--build", self.build, "--target", "site"],
                                      capture_output=True, text=True)
                self.assertEqual(done.returncode, 0, done.stdout[-2000:] + done.stderr[-2000:])
                self.assertGreater(os.stat(page).st_mtime_ns, before,
                                   "the site was not made again")
                self.assertEqual(site_files(self.site), self.files)


if __name__ == "__main__":
    harness.main()
