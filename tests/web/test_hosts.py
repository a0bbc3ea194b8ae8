# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The hosts' settings that docs/web.md gives, for real: the built site served on 127.0.0.1
under /zabrolo/ by Debian's nginx (with its Brotli module) and Caddy, each through its
configuration as the document writes it. What they send: the compressed copies with their
Content-Encoding and the file's type, the security policy, the hashed names cached for
good and the page and the worker never for long; and the game played through them, under
the sub-path, its service worker's scope that folder."""

import os
import re
import shutil
import signal
import socket
import subprocess
import tempfile
import urllib.request

import harness
import harness.web
from harness.web.session import POLICY

DOCS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs", "web.md")
PREFIX = "/zabrolo/"
# Where the document's configurations have the site, and where they are served from.
DOCUMENT_FOLDER = "/var/www/zabrolo"
DOCUMENT_HOST = "jeu.example.org"
IMMUTABLE = "public, max-age=31536000, immutable"
NGINX_BROTLI = "/usr/lib/nginx/modules/ngx_http_brotli_static_module.so"


def documented(language):
    """The configuration that docs/web.md gives in a block of that language."""
    with open(DOCS, encoding="utf-8") as f:
        blocks = re.findall(r"^```%s\n(.*?)^```$" % language, f.read(), re.M | re.S)
    if len(blocks) != 1:
        raise AssertionError("docs/web.md has %d %s blocks" % (len(blocks), language))
    return blocks[0]


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class HostedGame(harness.web.WebGame):
    """The game in a page of a host's address, not the session's own server."""

    def __init__(self, session, site, url, page):
        self.hosted = url
        super().__init__(session, site, page=page)

    def _spawn(self, argv, env, log):
        if not self.page.evaluate("location.href").startswith(self.hosted):
            self.page.call("Page.navigate", url=self.hosted)
        return harness.web.game.PageProcess(self.page)


class HostsTest(harness.web.WebGameTestCase):

    def setUp(self):
        super().setUp()
        self.work = tempfile.mkdtemp(prefix="zabrolo-hosts-")
        self.addCleanup(shutil.rmtree, self.work, True)
        self.port = free_port()
        self.url = "http://127.0.0.1:%d%s" % (self.port, PREFIX)

    def run_server(self, name, argv, env=None):
        if not shutil.which(argv[0]):
            self.fail("no %s: scripts/deps.sh web installs it" % argv[0])
        log = open(os.path.join(self.work, name + ".log"), "wb")
        self.addCleanup(log.close)
        server = subprocess.Popen(argv, stdout=log, stderr=subprocess.STDOUT, env=env,
                                  start_new_session=True)

        def stop():
            if server.poll() is None:
                os.killpg(server.pid, signal.SIGTERM)
                server.wait(10)
        self.addCleanup(stop)

        def listening():
            if server.poll() is not None:
                with open(log.name, errors="replace") as f:
                    raise AssertionError("%s ended: %s" % (name, f.read()[-2000:]))
            try:
                with socket.create_connection(("127.0.0.1", self.port), timeout=1):
                    return True
            except OSError:
                return False
        harness.wait_for(listening, 30, "%s to listen" % name)

    def nginx(self):
        block = documented("nginx").replace("alias %s/;" % DOCUMENT_FOLDER,
                                            "alias %s/;" % self.PROGRAM)
        work = self.work
        config = os.path.join(work, "nginx.conf")
        with open(config, "w") as f:
            f.write("load_module %s;\n" % NGINX_BROTLI +
                    "daemon off;\nmaster_process off;\npid %s/nginx.pid;\n" % work +
                    "error_log %s/error.log;\nevents {}\nhttp {\n" % work +
                    "    access_log off;\n    default_type application/octet-stream;\n" +
                    "".join("    %s_temp_path %s/%s;\n" % (kind, work, kind) for kind in
                            ("client_body", "proxy", "fastcgi", "uwsgi", "scgi")) +
                    "    server {\n        listen 127.0.0.1:%d;\n" % self.port +
                    block + "    }\n}\n")
        self.run_server("nginx", ["nginx", "-c", config, "-p", work])

    def caddy(self):
        block = documented("caddyfile").replace(
            "%s {" % DOCUMENT_HOST, "http://127.0.0.1:%d {" % self.port).replace(
            "root * %s" % DOCUMENT_FOLDER, "root * %s" % self.PROGRAM)
        config = os.path.join(self.work, "Caddyfile")
        with open(config, "w") as f:
            f.write("{\n    admin off\n    auto_https off\n}\n" + block)
        env = dict(os.environ, HOME=self.work, XDG_DATA_HOME=self.work,
                   XDG_CONFIG_HOME=self.work)
        self.run_server("caddy", ["caddy", "run", "--config", config, "--adapter", "caddyfile"],
                        env)

    def get(self, path, encodings):
        request = urllib.request.Request(self.url + path)
        if encodings:
            request.add_header("Accept-Encoding", encodings)
        with urllib.request.urlopen(request, timeout=20) as response:
            return {k.lower(): v for k, v in response.headers.items()}, response.read()

    def check_headers(self):
        site = self.PROGRAM
        names = [n for n in os.listdir(site) if os.path.isfile(os.path.join(site, n)) and
                 not n.endswith((".br", ".gz"))]
        [wasm] = [n for n in names if n.endswith(".wasm")]
        [script] = [n for n in names if n.startswith("zabrolo.") and n.endswith(".js")]
        # (the path, the type, whether it is kept for good)
        cases = [("", "text/html", False), ("index.html", "text/html", False),
                 ("sw.js", "text/javascript", False), (wasm, "application/wasm", True),
                 (script, "text/javascript", True),
                 ("manifest.webmanifest", "application/manifest+json", False),
                 ("licences/LISEZMOI.txt", "text/plain", False)]
        for path, kind, kept in cases:
            plain = os.path.join(site, path or "index.html")
            for encodings, encoding, suffix in (("br, gzip", "br", ".br"),
                                                ("gzip", "gzip", ".gz"), (None, None, "")):
                with self.subTest(path=path, accepted=encodings):
                    headers, body = self.get(path, encodings)
                    self.assertEqual(headers.get("content-encoding"), encoding)
                    with open(plain + suffix, "rb") as f:
                        self.assertEqual(body, f.read())
                    self.assertEqual(headers["content-type"].split(";")[0], kind)
                    if kind.startswith("text/"):
                        self.assertIn("charset=utf-8", headers["content-type"].lower())
                    self.assertEqual(headers.get("content-security-policy"), POLICY)
                    self.assertEqual(headers.get("cache-control"),
                                     IMMUTABLE if kept else "no-cache")

    def check_play(self):
        page = self.session.new_page(service_worker=True)
        page.call("Page.navigate", url=self.url)
        game = HostedGame(self.session, self.PROGRAM, self.url, page)
        self.addCleanup(game.close)
        game.serve_unreturned()
        game.wait_flying()
        self.assertEqual(game.errors(), [])
        self.assertEqual(game.page.violations(), [])
        scope = harness.wait_for(lambda: page.evaluate(
            "navigator.serviceWorker.getRegistration().then((r) => r ? r.scope : null)"), 30,
            "the service worker")
        self.assertEqual(scope, self.url)

    def test_nginx(self):
        self.assertTrue(os.path.exists(NGINX_BROTLI), "no nginx Brotli module: apt-get "
                        "install libnginx-mod-http-brotli-static")
        self.nginx()
        self.check_headers()
        self.check_play()

    def test_caddy(self):
        self.caddy()
        self.check_headers()
        self.check_play()


if __name__ == "__main__":
    harness.main()
