# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The game offline after one visit: the service worker keeps the site on the first visit,
a visit with no network then plays; a new version is taken at the next visit and the old
one's files go; a storage too full to keep the site leaves the game playing online, saying
nothing."""

import os
import shutil
import tempfile

import harness
import harness.web
from harness.web.game import page_message, page_running

# The service worker that the page registers, and its state, watched from the page's start.
WORKER = """(() => {
    const register = ServiceWorkerContainer.prototype.register;
    ServiceWorkerContainer.prototype.register = function (...args) {
        return register.apply(this, args).then((registration) => {
            window.zabroloWorker = registration.installing || registration.waiting ||
                registration.active;
            return registration;
        });
    };
})();"""
WORKER_STATE = "window.zabroloWorker ? window.zabroloWorker.state : null"
KEPT = "caches.keys().then((names) => names.filter((name) => name.startsWith('zabrolo-')))"


class OfflineTest(harness.web.WebGameTestCase):

    def serve_copy(self):
        """A server of its own for a copy of the site, which the test may change."""
        folder = tempfile.mkdtemp(prefix="zabrolo-site-")
        self.addCleanup(shutil.rmtree, folder, True)
        site = os.path.join(folder, "site")
        shutil.copytree(self.PROGRAM, site)
        return self.session.serve(site)

    def visit(self, server, offline=False, folder=""):
        """A new tab on server's site (in folder, a path ending with /, of what it serves),
        the service worker answering it; the game once it runs. Offline, the server is gone
        too, as the worker's own requests are not the page's."""
        page = self.session.new_page(service_worker=True)
        page.call("Page.addScriptToEvaluateOnNewDocument", source=WORKER)
        if offline:
            server.close()
            page.throttle(offline=True)
        page.call("Page.navigate", url=server.url + folder)
        game = harness.web.WebGame(self.session, server.folder, page=page)
        self.addCleanup(game.close)
        game.wait_painted()
        return game

    def kept(self, game, other_than=None):
        """The name of the one version the worker keeps, once it has taken over (and it is
        not other_than)."""
        harness.wait_for(lambda: game.page.evaluate(WORKER_STATE) in ("activated", "redundant"),
                         60, "the service worker to take over")
        self.assertEqual(game.page.evaluate(WORKER_STATE), "activated")

        def one():
            names = game.page.evaluate(KEPT)
            return names[0] if len(names) == 1 and names[0] != other_than else None
        return harness.wait_for(one, 60, "one version kept, not %s" % other_than)

    def play(self, game):
        game.serve_unreturned()
        game.wait_flying()
        self.assertEqual(game.errors(), [])

    def test_second_visit_plays_offline(self):
        server = self.serve_copy()
        first = self.visit(server)
        self.kept(first)
        first.close()
        game = self.visit(server, offline=True)
        self.play(game)

    def test_new_version_taken_at_the_next_visit(self):
        server = self.serve_copy()
        game = self.visit(server)
        old = self.kept(game)
        game.close()
        # A new version: its page and its worker differ from the old ones'.
        site = server.folder
        with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
            page = f.read()
        with open(os.path.join(site, "index.html"), "w", encoding="utf-8") as f:
            f.write(page.replace("</body>", "<p id=\"nouvelle\" hidden></p>\n</body>"))
        with open(os.path.join(site, "sw.js"), encoding="utf-8") as f:
            worker = f.read()
        with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
            f.write(worker.replace('const VERSION = "', 'const VERSION = "nouvelle-'))
        for path in ("index.html", "sw.js"):
            for suffix in (".br", ".gz"):
                os.remove(os.path.join(site, path + suffix))
        game = self.visit(server)
        self.assertTrue(game.page.evaluate("!!document.getElementById('nouvelle')"))
        new = self.kept(game, other_than=old)
        self.assertTrue(new.startswith("zabrolo-nouvelle-"), new)
        game.close()
        game = self.visit(server, offline=True)
        self.assertTrue(game.page.evaluate("!!document.getElementById('nouvelle')"),
                        "offline, the old version's page")
        self.play(game)

    def test_two_sites_of_one_host_keep_their_own(self):
        # One host's caches are shared by all its folders: the second site's worker, taking
        # over, must not take the first one's files for an old version of its own.
        folder = tempfile.mkdtemp(prefix="zabrolo-sites-")
        self.addCleanup(shutil.rmtree, folder, True)
        for name in ("un", "deux"):
            shutil.copytree(self.PROGRAM, os.path.join(folder, name))
        server = self.session.serve(folder)
        first = self.visit(server, folder="un/")
        self.kept(first)
        first.close()
        second = self.visit(server, folder="deux/")
        harness.wait_for(lambda: second.page.evaluate(WORKER_STATE) == "activated", 60,
                         "the second site's worker to take over")
        self.assertEqual(len(second.page.evaluate(KEPT)), 2, "both sites kept")
        second.close()
        game = self.visit(server, offline=True, folder="un/")
        self.play(game)

    def test_full_storage_plays_online(self):
        server = self.serve_copy()
        page = self.session.new_page(service_worker=True)
        page.call("Page.addScriptToEvaluateOnNewDocument", source=WORKER)
        page.call("Storage.overrideQuotaForOrigin", origin=server.url.rstrip("/"),
                  quotaSize=100 * 1000)
        page.call("Page.navigate", url=server.url)
        game = harness.web.WebGame(self.session, server.folder, page=page)
        self.addCleanup(game.close)
        harness.wait_for(lambda: page.evaluate(WORKER_STATE) in ("activated", "redundant"), 60,
                         "the service worker to be kept or given up")
        self.assertEqual(page.evaluate(WORKER_STATE), "redundant")
        self.assertEqual(page.evaluate(KEPT), [])
        self.assertTrue(page_running(page))
        self.assertIsNone(page_message(page))
        self.play(game)


if __name__ == "__main__":
    harness.main()
