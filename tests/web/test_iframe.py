# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The game as a guest in another site's page, in an iframe between two buttons of the
host's: it does not take the keyboard as it loads, a click on it gives it the keyboard, and
Tab from its last control (the score box) or Shift+Tab from its first ("Lancer") goes on to
the host's buttons, with no keyboard trap; Tab from the host's button before it comes in."""

import os

import harness
import harness.web
from harness.web.game import FramePage, WebGame

# The host's page, as docs/web.md tells a host to embed the game, served from another
# origin than the game's.
HOST = """<!doctype html>
<html lang="fr">
<head><meta charset="utf-8"><title>Chez l'hôte</title><link rel="icon" href="data:,"></head>
<body>
<p><button id="before" type="button">Avant</button></p>
<iframe id="game" name="zabrolo" src="%s" title="Zabrolo" allow="fullscreen" width="905"
        height="723"></iframe>
<p><button id="after" type="button">Après</button></p>
</body>
</html>
"""

# Where the keyboard is, as the host's page and the game's own see it.
HOST_FOCUS = "document.activeElement.id || document.activeElement.tagName"
GAME_FOCUS = "document.hasFocus() && document.activeElement === document.getElementById('screen')"


class IframeTest(harness.web.WebGameTestCase):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        site = cls.session.serve(cls.PROGRAM).url
        folder = os.path.join(cls.session.tmp, "host")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "index.html"), "w") as f:
            f.write(HOST % site)
        # The host's page is the host's: not under the game's security policy.
        cls.host = cls.session.serve(folder, policy=None).url

    def new_game(self, **kwargs):
        tab = self.session.new_page()
        tab.call("Page.navigate", url=self.host)
        return WebGame(self.session, self.PROGRAM, page=FramePage(tab, "zabrolo"), **kwargs)

    def where(self, game):
        """The host's element that has the keyboard, and whether the game's canvas has it."""
        return game.page.page.evaluate(HOST_FOCUS), game.page.evaluate(GAME_FOCUS)

    def wait_where(self, game, expected, after):
        harness.wait_for(lambda: self.where(game) == expected, 10,
                         "the keyboard at %s after %s" % (expected, after))

    def focused(self, game):
        node = game.accessibility().focus()
        return node.name if node else None

    def tab_to(self, game, key, control):
        game.key(key)
        harness.wait_for(lambda: self.focused(game) == control, 10, "the focus on %s" % control)

    def test_the_keyboard_only_when_given(self):
        game = self.start()
        self.assertEqual(self.where(game), ("BODY", False))
        # A key meanwhile is the host's: Space does not serve.
        game.key("space")
        game.click_centre(harness.COURT_BOX)
        self.wait_where(game, ("game", True), "a click on the court")
        self.assertEqual(game.ball(), harness.rules.START_BALL)
        game.key("space")
        game.wait_flying()

    def test_tab_leaves_the_game_at_either_end(self):
        game = self.start()
        game.click_centre(harness.COURT_BOX)
        self.wait_where(game, ("game", True), "a click on the court")
        for control in ("Quitter", "Ton score:"):
            self.tab_to(game, "Tab", control)
        game.key("Tab")
        self.wait_where(game, ("after", False), "Tab from the score box")
        # Back in, where the game's focus was; then out on the other side.
        game.key("shift+Tab")
        self.wait_where(game, ("game", True), "Shift+Tab from the host's button after it")
        for control in ("Quitter", "Lancer"):
            self.tab_to(game, "shift+Tab", control)
        game.key("shift+Tab")
        self.wait_where(game, ("before", False), "Shift+Tab from Lancer")
        game.key("Tab")
        self.wait_where(game, ("game", True), "Tab from the host's button before it")
        # Inside, the keys are the game's again: Space presses "Lancer".
        game.key("space")
        game.wait_flying()
        self.assertEqual(game.errors(), [])


if __name__ == "__main__":
    harness.main()
