# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The game's own page: a load under the site's security policy that meets no error and
asks for nothing that is missing, compiled while it downloads, the page French, the tab's
title and icon; the progress bar rising on a slow network, as a screen reader reads it; the
loading message and keys pressed meanwhile; what the page says in French, with "Rejouer",
where the browser lacks WebAssembly or WebGL, the download fails (a 404, the connection
lost, a truncated body, no connection at all) or the program stops (a trap, an error thrown
through it, its WebGL context lost); a browser with WebGL 1 only, a server that says the
program is application/octet-stream, a browser without service workers, all playing; a
reload, and a double click on "Lancer". Where the page puts the window is Web.Screen's."""

import base64
import os
import re

import harness
import harness.web
from harness import looks
from harness.rules import START_BALL
from harness.web.game import page_message, page_running, send_keys
from harness.web.session import POLICY

LOADING = "Chargement de Zabrolo…"
# The site's files that carry their content's hash in their name.
HASHED = re.compile(r"^[a-z0-9-]+\.[0-9a-f]{12}\.[a-z]+$")

# A browser without each of the game's needs, as a page's first script makes it, and what
# the page then says.
WITHOUT = {
    "WebAssembly": ("delete window.WebAssembly;", "ne sait pas exécuter WebAssembly"),
    "WebGL": ("""(() => {
                    const getContext = HTMLCanvasElement.prototype.getContext;
                    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
                        return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
                    };
                 })();""", "n'offre pas WebGL"),
}

# How each compile is asked for, counted from the page's start.
COMPILES = """(() => {
    const compiles = window.zabroloCompiles = {streaming: 0, whole: 0};
    const streaming = WebAssembly.instantiateStreaming;
    WebAssembly.instantiateStreaming = function (...args) {
        compiles.streaming++;
        return streaming.apply(this, args);
    };
    const instantiate = WebAssembly.instantiate;
    WebAssembly.instantiate = function (what, ...rest) {
        if (!(what instanceof WebAssembly.Module)) {
            compiles.whole++;
        }
        return instantiate.call(this, what, ...rest);
    };
})();"""

# Browsers and servers that are not the usual but with which the game plays: (the page's
# first script, the program's Content-Type header where the server says another, the
# compile it then takes).
PLAYS_WITH = {
    "WebGL 1 only": ("""(() => {
                        const getContext = HTMLCanvasElement.prototype.getContext;
                        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
                            return kind === "webgl2" ? null : getContext.call(this, kind, ...rest);
                        };
                     })();""", None, "streaming"),
    "the program served as application/octet-stream": ("", "application/octet-stream",
                                                        "whole"),
    "no service worker": ("delete Navigator.prototype.serviceWorker;", None, "streaming"),
}

# A failed download: how the program's request is answered (Fetch's method and its
# parameters, the network set offline first), and what the page says.
FAILED_DOWNLOADS = {
    "404": ("Fetch.fulfillRequest", {"responseCode": 404, "responsePhrase": "Not Found",
                                     "body": ""}, False,
            ("Zabrolo n'a pas pu être chargé", "404")),
    "connection lost": ("Fetch.failRequest", {"errorReason": "ConnectionReset"}, False,
                        ("La connexion s'est interrompue",)),
    "truncated body": ("Fetch.fulfillRequest", {"responseCode": 200, "truncated": True}, False,
                       ("reçu qu'en partie", "octets sur")),
    "first visit offline": ("Fetch.failRequest", {"errorReason": "InternetDisconnected"}, True,
                            ("Pas de connexion à Internet",)),
}

# The program stopped while it runs: what is done to the page (and then clicked on the
# window, if anything), and what the page says.
CRASHES = {
    "a trap in the program": ("setTimeout(() => zabroloWatch.program.dynCall_v(0))", None,
                              "s'est arrêté sur une erreur"),
    "an error thrown through the program": (
        "OscillatorNode.prototype.start = () => { throw new Error('panne du son'); }",
        harness.SCORE_UP, "s'est arrêté sur une erreur (panne du son)"),
    "the WebGL context lost": ("""(() => {
        const canvas = document.getElementById('screen');
        const gl = canvas.getContext('webgl') || canvas.getContext('webgl2');
        gl.getExtension('WEBGL_lose_context').loseContext();
    })()""", None, "contexte WebGL"),
}


class PageTest(harness.web.WebGameTestCase):

    def held_page(self, pattern="*.wasm"):
        """A fresh tab loading the site with the requests matching pattern held back; returns
        the tab and the first held request's id."""
        page = self.session.new_page()
        self.addCleanup(page.close)
        page.call("Fetch.enable", patterns=[{"urlPattern": pattern}])
        page.call("Page.navigate", url=self.session.serve(self.PROGRAM).url)
        paused = harness.wait_for(lambda: page.events("Fetch.requestPaused"), 20,
                                  "the page to ask for %s" % pattern)
        return page, paused[0]["requestId"]

    def page_text(self, page, timeout=20, past=None):
        """The page's message once it shows one, and another than past."""
        def shown():
            text = page_message(page)
            return text if text != past else None
        return harness.wait_for(shown, timeout, "the page's message")

    def open_page(self, script="", service_worker=False):
        """A fresh tab with script run first on every document, loading the site."""
        page = self.session.new_page(service_worker=service_worker)
        self.addCleanup(page.close)
        page.call("Page.addScriptToEvaluateOnNewDocument", source=COMPILES + script)
        page.call("Page.navigate", url=self.session.serve(self.PROGRAM).url)
        return page

    def check_ended(self, page, said, past=LOADING):
        """The page's message says said (every part of it), the canvas gone, the progress
        bar too, and "Rejouer" offered."""
        text = self.page_text(page, past=past)
        for part in said:
            self.assertIn(part, text)
        self.assertTrue(page.evaluate("document.getElementById('screen').hidden"),
                        "the program's canvas left on the page")
        self.assertTrue(page.evaluate("document.getElementById('share').hidden"))
        self.assertTrue(page.evaluate("!document.getElementById('again').hidden"),
                        "no way to try again")
        return text

    def play_again(self, page):
        page.mark()
        page.evaluate("document.getElementById('again').click()")
        harness.wait_for(lambda: page.reloaded() and page_running(page), 30,
                         "the page to start a new game")

    def test_load_meets_no_error_and_asks_for_nothing_missing(self):
        game = self.start()
        self.assertEqual(game.errors(), [])
        self.assertEqual(game.output(), "", "the program or the page said something")
        self.assertEqual(game.page.violations(), [])
        # Served under the site's policy.
        [page] = [e["response"] for e in game.page.events("Network.responseReceived")
                  if e["type"] == "Document"]
        headers = {k.lower(): v for k, v in page["headers"].items()}
        self.assertEqual(headers.get("content-security-policy"), POLICY)
        # Every request answered, the program's files and the page's scripts by their
        # hashed names.
        server = self.session.serve(self.PROGRAM)
        self.assertEqual({status for _, status in server.requests}, {200})
        asked = {path.lstrip("/") for path, _ in server.requests}
        for kind in (".wasm", ".js", ".css"):
            self.assertTrue(any(HASHED.match(name) for name in asked if name.endswith(kind)),
                            "no hashed %s among %s" % (kind, sorted(asked)))
        self.assertEqual(game.page.evaluate("document.title"), "Zabrolo")
        self.assertEqual(game.page.evaluate("document.documentElement.lang"), "fr")
        icon = game.page.evaluate("document.querySelector('link[rel=icon]').getAttribute('href')")
        self.assertRegex(icon, HASHED)
        self.assertTrue(os.path.isfile(os.path.join(self.PROGRAM, icon)))
        self.assertNotIn("Qt", game.page.evaluate("document.body.innerText"))

    def test_compiled_while_it_downloads(self):
        page = self.open_page()
        game = self.start(page=page)
        self.assertEqual(page.evaluate("window.zabroloCompiles"), {"streaming": 1, "whole": 0})
        self.assertEqual(game.errors(), [])

    def test_progress_bar_rises_on_a_slow_network(self):
        page = self.session.new_page()
        self.addCleanup(page.close)
        page.call("Accessibility.enable")
        # The program's 3.5 MB compressed in some seconds.
        page.throttle(1000 * 1000, latency=20)
        page.call("Page.navigate", url=self.session.serve(self.PROGRAM).url)
        values, read = [], []
        def loaded():
            value = page.evaluate("(() => { const bar = document.getElementById('progress');"
                                  "return bar && !document.getElementById('share').hidden ?"
                                  "bar.value : null; })()")
            if value is not None and (not values or value != values[-1]):
                values.append(value)
                if 0 < value < 100 and not read:
                    read.extend(node for node in page.call(
                        "Accessibility.getFullAXTree")["nodes"]
                        if node.get("role", {}).get("value") == "progressbar")
            return page_running(page)
        harness.wait_for(loaded, 120, "the program to load")
        page.throttle()
        self.assertEqual(values, sorted(values), "the bar went back")
        self.assertGreaterEqual(len(values), 3, "the bar did not move: %r" % values)
        self.assertLess(values[0], values[-1])
        # What a screen reader is told: a progress bar, named, with its value.
        self.assertEqual(len(read), 1, "no progress bar in the accessibility tree")
        [bar] = read
        self.assertEqual(bar["name"]["value"], LOADING)
        properties = {p["name"]: p["value"].get("value") for p in bar.get("properties", [])}
        self.assertEqual((properties.get("valuemin"), properties.get("valuemax")), (0, 100))
        self.assertIn(bar["value"]["value"], range(1, 100))
        game = self.start(page=page)
        self.assertEqual(game.errors(), [])

    def test_loading_says_so_and_keys_meanwhile_change_nothing(self):
        page, request = self.held_page()
        self.assertEqual(self.page_text(page), LOADING)
        # Keys, and a click where "Lancer" will be, while the program is not there yet.
        send_keys(page, "Tab", "space", "Return", "Right")
        for kind, buttons in (("mouseMoved", 0), ("mousePressed", 1), ("mouseReleased", 0)):
            page.call("Input.dispatchMouseEvent", type=kind, x=345, y=690, buttons=buttons,
                      button="none" if kind == "mouseMoved" else "left", clickCount=1)
        page.call("Fetch.continueRequest", requestId=request)
        game = self.start(page=page)
        self.assertEqual(game.ball(), START_BALL, "a key or click served before the start")
        game.wait_shot(lambda s: not looks.focus_frame_faults(game, s, "Lancer"), 10,
                       "the focus on \"Lancer\"")
        self.assertEqual(game.errors(), [])

    def test_failed_download_is_said_in_french(self):
        wasm = [name for name in os.listdir(self.PROGRAM) if name.endswith(".wasm")]
        with open(os.path.join(self.PROGRAM, wasm[0]), "rb") as f:
            part = f.read(64 * 1024)
        for case, (method, answer, offline, said) in FAILED_DOWNLOADS.items():
            with self.subTest(case=case):
                page, request = self.held_page()
                answer = dict(answer)
                if answer.pop("truncated", False):
                    answer["body"] = base64.b64encode(part).decode()
                    answer["responseHeaders"] = [{"name": "Content-Type",
                                                  "value": "application/wasm"}]
                if offline:
                    page.throttle(offline=True)
                page.call(method, requestId=request, **answer)
                self.check_ended(page, said)
                page.throttle()
                page.call("Fetch.disable")
                self.play_again(page)

    def test_browser_without_what_the_game_needs_is_told_in_french(self):
        for need, (script, said) in WITHOUT.items():
            with self.subTest(need=need):
                page = self.open_page(script)
                self.check_ended(page, (said,))
                # Nothing of the program is downloaded for nothing.
                self.assertEqual([e["request"]["url"] for e in page.events(
                    "Network.requestWillBeSent") if e["request"]["url"].endswith((".js", ".wasm"))
                    and "/zabrolo." in e["request"]["url"]], [])

    def test_plays_with_browsers_and_servers_out_of_the_usual(self):
        for case, (script, kind, compile_taken) in PLAYS_WITH.items():
            with self.subTest(case=case):
                page = self.session.new_page()
                self.addCleanup(page.close)
                page.call("Page.addScriptToEvaluateOnNewDocument", source=COMPILES + script)
                if kind:
                    page.call("Fetch.enable", patterns=[{"urlPattern": "*.wasm",
                                                         "requestStage": "Response"}])
                page.call("Page.navigate", url=self.session.serve(self.PROGRAM).url)
                if kind:
                    paused = harness.wait_for(lambda: page.events("Fetch.requestPaused"), 20,
                                              "the page to ask for the program")[0]
                    headers = [h for h in paused["responseHeaders"]
                               if h["name"].lower() != "content-type"]
                    page.call("Fetch.continueResponse", requestId=paused["requestId"],
                              responseCode=paused["responseStatusCode"],
                              responseHeaders=headers + [{"name": "Content-Type",
                                                          "value": kind}])
                game = self.start(page=page)
                game.serve_unreturned()
                game.wait_flying()
                compiles = page.evaluate("window.zabroloCompiles")
                self.assertEqual(compiles[compile_taken], 1, compiles)
                self.assertEqual(game.errors(), [])
                game.close()

    def test_stopped_program_is_said_in_french(self):
        for case, (script, click, said) in CRASHES.items():
            with self.subTest(case=case):
                game = self.start()
                game.serve_unreturned()
                game.wait_flying()
                game.page.evaluate(script)
                if click:
                    game.click(*click)
                self.check_ended(game.page, (said,), past=None)
                self.play_again(game.page)
                game.close()

    def test_reload_starts_afresh(self):
        game = self.start()
        for _ in range(2):
            game.serve_unreturned()
            game.wait_flying()
            game.page.mark()
            game.page.call("Page.reload")
            harness.wait_for(lambda: game.page.reloaded() and page_running(game.page), 20,
                             "the reloaded page to run the program")
            game.wait_painted()
            self.assertEqual(game.ball(), START_BALL)
        self.assertEqual(game.errors(), [])

    def test_double_click_on_lancer_serves(self):
        game = self.start()
        game.park_paddle()
        x, y, w, h = harness.LANCER_BOX
        game.double_click(x + w // 2, y + h // 2)
        game.wait_flying()
        game.click_centre(harness.QUITTER_BOX)
        self.assertEqual(game.wait_exit(), 0)
        self.assertEqual(game.errors(), [])


if __name__ == "__main__":
    harness.main()
