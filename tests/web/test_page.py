# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The game's own page: a load that meets no error and asks for nothing that is missing, the
tab's title and icon, the French loading message and keys pressed meanwhile, the French
messages where the browser lacks WebAssembly or WebGL or the program cannot be fetched, a
reload, a double click on "Lancer", the browser resized mid-rally, and a page too small
for the window's designed place."""

import time

import harness
import harness.web
from harness import looks
from harness.rules import START_BALL
from harness.web.game import page_message, page_running, send_keys

SITE_FILES = {"/", "/loader.js", "/a11y.js", "/guest.js", "/zabrolo.js", "/zabrolo.wasm",
              "/zabrolo.png"}
LOADING = "Chargement de Zabrolo…"

# What a browser without each of the game's needs shows, as a page's first script makes it.
WITHOUT = {
    "WebAssembly": ("delete window.WebAssembly;", "ne sait pas exécuter WebAssembly"),
    "WebGL": ("""(() => {
                    const getContext = HTMLCanvasElement.prototype.getContext;
                    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
                        return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
                    };
                 })();""", "n'offre pas WebGL"),
}


class PageTest(harness.web.WebGameTestCase):

    def held_page(self, pattern="*zabrolo.wasm"):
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

    def test_load_meets_no_error_and_asks_for_nothing_missing(self):
        game = self.start()
        self.assertEqual(game.errors(), [])
        self.assertEqual(game.output(), "", "the program or the page said something")
        server = self.session.serve(self.PROGRAM)
        self.assertEqual({path for path, _ in server.requests}, SITE_FILES)
        self.assertEqual({status for _, status in server.requests}, {200})
        self.assertEqual(game.page.evaluate("document.title"), "Zabrolo")
        self.assertEqual(game.page.evaluate(
            "document.querySelector('link[rel=icon]').getAttribute('href')"), "zabrolo.png")
        self.assertNotIn("Qt", game.page.evaluate("document.body.innerText"))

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

    def test_missing_program_is_said_in_french(self):
        page, request = self.held_page()
        page.call("Fetch.fulfillRequest", requestId=request, responseCode=404,
                  body="", responsePhrase="Not Found")
        text = self.page_text(page, past=LOADING)
        self.assertIn("Zabrolo n'a pas pu être chargé", text)
        self.assertIn("404", text)
        self.assertTrue(page.evaluate("!document.getElementById('again').hidden"),
                        "no way to try again")

    def test_browser_without_what_the_game_needs_is_told_in_french(self):
        for need, (script, said) in WITHOUT.items():
            with self.subTest(need=need):
                page = self.session.new_page()
                self.addCleanup(page.close)
                page.call("Page.addScriptToEvaluateOnNewDocument", source=script)
                page.call("Page.navigate", url=self.session.serve(self.PROGRAM).url)
                self.assertIn(said, self.page_text(page, past=LOADING))
                # Nothing of the program is downloaded for nothing.
                self.assertEqual([e["request"]["url"] for e in page.events(
                    "Network.requestWillBeSent") if e["request"]["url"].endswith((".js", ".wasm"))
                    and "/zabrolo." in e["request"]["url"]], [])

    def test_reload_starts_afresh(self):
        game = self.start()
        for _ in range(2):
            game.serve_unreturned()
            game.wait_flying()
            game.page.evaluate("window.zabroloBefore = true")
            game.page.call("Page.reload")
            harness.wait_for(lambda: not game.page.evaluate("!!window.zabroloBefore") and
                             page_running(game.page), 20, "the reloaded page to run the program")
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

    def test_resize_mid_rally(self):
        game = self.start()
        game.serve_unreturned()
        game.wait_flying()
        # (the page's size, where the client area then is: the frame, 617 x 487, moved the
        # least that brings it into the page, or to its corner, where it stays once the
        # page is large again; None where it cannot show whole)
        for (width, height), place in (((700, 500), (700 - 617 + 4, 500 - 487 + 26)),
                                       ((400, 300), None), (self.SCREEN, (4, 26))):
            game.page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                           deviceScaleFactor=1, mobile=False)
            if place:
                harness.wait_for(lambda: game.geometry() == (*place, *game.device_size), 10,
                                 "the window at %d, %d in a %d x %d page" % (*place, width,
                                                                           height))
            else:
                time.sleep(0.3)
        # Back at its size, the page shows the rally going on.
        game.moved()
        game.wait_painted()
        first = game.ball()
        game.wait_shot(lambda s: game.ball(s) not in (None, first), 10, "the ball to move on")
        self.assertEqual(game.errors(), [])


class SmallPageTest(harness.web.WebGameTestCase):
    SCREEN = (800, 600)

    def test_window_kept_whole_in_view(self):
        # The frame, 617 x 487, moved the least that brings it into the 800 x 600 page.
        game = self.start()
        self.assertEqual(game.origin, (800 - 617 + 4, 600 - 487 + 26))
        game.click_centre(harness.QUITTER_BOX)
        self.assertEqual(game.wait_exit(), 0)


if __name__ == "__main__":
    harness.main()
