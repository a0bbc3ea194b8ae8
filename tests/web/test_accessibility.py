# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""What a screen reader is told in the browser, read from Chromium's accessibility tree: the
window and its controls as the desktop's tree has them (the frame "Zabrolo", the buttons,
the read-only score box named by its label, the court kept out), laid over the canvas where
they are drawn; the focus, which stays with the canvas, named as the canvas's active
element as Tab and the arrows move it; the score read when asked, never announced; a
press of an element presses the control; the error box's title."""

import harness
import harness.web
from harness import LANCER_BOX, QUITTER_BOX, SCORE_BOX
from harness.web.game import NO_TIMERS
from tests.x11 import test_screen_reader as x11

# The roles a reader stops on, as Chromium names them.
CONTROL_ROLES = {"button", "checkbox", "radio", "spinbutton", "slider", "textbox", "combobox",
                 "menu", "menuitem", "link", "tab", "listbox"}

# (key, the control that has the focus after it), walked one after the other from the start:
# the Tab ring, and the arrow ring with the court, which is no control.
WALK = [
    (None, "Lancer"),
    ("Tab", "Quitter"),
    ("Tab", "Ton score:"),
    ("Tab", "Lancer"),
    ("shift+Tab", "Ton score:"),
    ("shift+Tab", "Quitter"),
    ("Right", None),
    ("Right", "Ton score:"),
    ("Right", "Ton score:"),
    ("Tab", "Lancer"),
    ("Down", "Quitter"),
    ("Left", "Lancer"),
    ("Left", "Ton score:"),
]


def named(tree, name):
    return [n for n in tree.shown() if n.name == name and n.role in CONTROL_ROLES]


def score_box(tree):
    (box,) = tree.find("spinbutton")
    return box


def path_to(tree, node):
    """The nodes from the tree's root down to node."""
    def down(at, path):
        if at is node:
            return path
        for child in at.children():
            found = down(child, path + [child])
            if found:
                return found
        return None
    return down(tree.root, [tree.root])


class AccessibilityTest(harness.web.WebGameTestCase):

    def focused(self, game):
        node = game.accessibility().focus()
        return node.name if node else None

    def test_the_window_and_its_controls(self):
        game = self.start()
        tree = game.accessibility()
        canvas = tree.canvas()
        self.assertEqual(canvas.name, "Zabrolo")
        windows = [n for n in tree.shown() if n.role in ("group", "dialog", "alertdialog")]
        self.assertEqual([(w.role, w.name) for w in windows], [("group", "Zabrolo")])
        controls = [(n.role, n.name) for n in windows[0].descendants()
                    if n.role in CONTROL_ROLES]
        self.assertEqual(controls, [("button", "Lancer"), ("button", "Quitter"),
                                    ("spinbutton", "Ton score:")])
        # The court and its shapes are nothing a reader meets: the window holds its
        # controls and the label's text alone.
        self.assertEqual({n.role for n in windows[0].descendants()} - CONTROL_ROLES,
                         {"StaticText", "InlineTextBox", "generic"})
        texts = [n.name for n in windows[0].descendants() if n.role == "StaticText"]
        self.assertEqual(texts, ["Ton score:"])

        box = score_box(tree)
        self.assertEqual((box.value, box.properties.get("valuetext")), (0, ""))
        self.assertEqual(game.node_attribute(box, "aria-readonly"), "true")
        for node in windows[0].descendants():
            with self.subTest(node=node):
                self.assertFalse(node.properties.get("hidden"), node)
                self.assertNotIn("editable", node.properties, node)
        # Each element lies where its control is drawn, for a reader's highlight.
        for name, place in (("Lancer", LANCER_BOX), ("Quitter", QUITTER_BOX),
                            ("Ton score:", SCORE_BOX)):
            with self.subTest(place=name):
                (node,) = named(tree, name)
                self.assertEqual(game.node_box(node), place)
        self.assertEqual(game.errors(), [])

    def test_the_focus_follows_the_keys(self):
        game = self.start()
        game.focus()
        for key, control in WALK:
            with self.subTest(key=key, control=control):
                if key:
                    game.key(key)
                harness.wait_for(lambda: self.focused(game) == control, 10,
                                 "the focus on %s after %s" % (control, key))
                # The keyboard stays with the canvas, where the program reads it.
                self.assertTrue(game.page.evaluate(
                    "document.activeElement === document.getElementById('screen')"))

    def test_the_score_is_read_when_asked(self):
        game = self.start()
        game.page.evaluate("""(() => {
            const mirror = window.zabroloAccessibility;
            const begin = mirror.begin;
            window.zabroloTrees = 0;
            mirror.begin = function (...args) {
                window.zabroloTrees++;
                return begin.apply(this, args);
            };
        })()""")
        game.move(300, x11.PADDLE_TOP)
        game.wait_paddle(x11.PADDLE_TOP)
        for _ in range(x11.SERVES):
            game.click_centre(LANCER_BOX)
        game.wait_shot(lambda s: (game.ball(s) or (0, 0))[0] < harness.rules.MISS_LINE, 20,
                       "the ball to be lost")
        tree = game.wait_accessibility(lambda t: score_box(t).value == x11.RETURNS, 10,
                                       "the score box's value at %d" % x11.RETURNS)
        # Every return changed the value alone: no window was sent anew for it.
        self.assertEqual(game.page.evaluate("window.zabroloTrees"), 0)
        # Nothing says the score of itself: no live region holds it.
        for node in path_to(tree, score_box(tree)):
            with self.subTest(node=node):
                self.assertIn(node.properties.get("live", "off"), ("off",), node)
        self.assertEqual(game.errors(), [])

    def test_a_press_of_an_element_presses_the_control(self):
        game = self.start()
        (lancer,) = named(game.accessibility(), "Lancer")
        game.press_node(lancer)
        game.wait_flying()
        (quitter,) = named(game.accessibility(), "Quitter")
        game.press_node(quitter)
        self.assertEqual(game.wait_exit(20), 0)
        self.assertEqual(game.message(), "La partie est terminée.")
        # The windows went with the program.
        self.assertEqual([n for n in game.accessibility().root.descendants()
                          if n.name in ("Zabrolo", "Lancer", "Quitter", "Ton score:")], [])
        self.assertEqual(game.errors(), [])

    def test_the_error_box(self):
        for opened in ("Space", "the element"):
            with self.subTest(opened=opened):
                game = self.start(environment=NO_TIMERS)
                if opened == "Space":
                    game.focus()
                    game.key("space")
                else:
                    game.press_node(named(game.accessibility(), "Lancer")[0])
                tree = game.wait_accessibility(lambda t: t.find("alertdialog"), 20,
                                               "the error box")
                (box,) = tree.find("alertdialog")
                # Titled as on Linux, after the program's file.
                self.assertEqual(box.name, "zabrolo")
                self.assertEqual([n.name for n in box.descendants() if n.role == "StaticText"],
                                 ["Not enough timers available."])
                self.assertEqual(tree.focus().name, "OK")
                self.assertEqual(tree.canvas().name, "zabrolo")
                # The window below is blocked, from the page as from the pointer.
                game.press_node(named(tree, "Quitter")[0])
                game.press_node(named(tree, "OK")[0])
                game.wait_accessibility(lambda t: not t.find("alertdialog"), 10,
                                        "the error box to close")
                harness.wait_for(lambda: self.focused(game) == "Lancer", 10,
                                 "the focus back on Lancer")
                self.assertTrue(game.running())
                game.close()


if __name__ == "__main__":
    harness.main()
