# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""What a screen reader is told about the window, read through the desktop's own
accessibility bus: the window and its controls with their roles, names and values, the
court and its shapes kept out of the reader's way, the score box's announcements during
play, and a read-only score box that takes nothing from the bus."""

import os
import subprocess
import time
import warnings

import harness
import harness.x11
from harness import LANCER_BOX, QUITTER_BOX

# Roles a reader stops on and offers to operate.
CONTROL_ROLES = {
    "push button", "toggle button", "check box", "radio button", "spin button", "slider",
    "entry", "password text", "text", "combo box", "list", "list item", "menu item",
    "link", "scroll bar", "page tab", "tree item", "table cell", "dial",
}

# The third serve of every run leaves with DeltaX 4 and DeltaY 4: its first step puts the
# ball at Left 9, level with a paddle whose top is 176, and the ball then shuttles between
# Left 9 and 5, returned on each step, until after seven returns it has sunk out of the
# paddle's reach; the next steps lose it at the left edge. Seven returns, then rest.
SERVES = 3
PADDLE_TOP = 176
RETURNS = 7

# Where the court and its shapes lie at start, in the client area's pixels.
SHAPES = {
    "court": (0, 0, 609, 400),
    "ball": harness.rules.START_BALL_BOX,
    "paddle": harness.rules.START_PADDLE_BOX,
}


def descendants(pids):
    """The processes started, directly or not, by the given ones."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                continue
            children.setdefault(parent, []).append(int(entry))
    found, todo = [], list(pids)
    while todo:
        pid = todo.pop()
        for child in children.get(pid, []):
            found.append(child)
            todo.append(child)
    return found


class AccessibilityBus:
    """A session bus of our own, and on it the accessibility bus as a desktop session
    starts it (at-spi-bus-launcher, which also runs the registry that readers ask)."""

    def __init__(self, session):
        self.tmp = session.tmp
        self.session_bus = None
        self.launcher = None
        try:
            self._start(session.env)
        except BaseException:
            self.close()
            raise

    def _start(self, env):
        log = open(os.path.join(self.tmp, "dbus.log"), "wb")
        self.session_bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=env,
            stdout=subprocess.PIPE, stderr=log, stdin=subprocess.DEVNULL,
            preexec_fn=harness.die_with_parent)
        log.close()
        self.address = self.session_bus.stdout.readline().decode().strip()
        if not self.address:
            raise RuntimeError("the session bus did not start: " + self._log("dbus"))
        self.env = dict(env, DBUS_SESSION_BUS_ADDRESS=self.address, GSETTINGS_BACKEND="memory")
        log = open(os.path.join(self.tmp, "at-spi.log"), "wb")
        self.launcher = subprocess.Popen(
            ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately", "--a11y=1"],
            env=self.env, stdout=log, stderr=log, stdin=subprocess.DEVNULL,
            preexec_fn=harness.die_with_parent)
        log.close()
        self.a11y_address = harness.wait_for(self._a11y_address, 20,
                                             "the accessibility bus to start")

    def _a11y_address(self):
        if self.launcher.poll() is not None:
            raise RuntimeError("at-spi-bus-launcher exited: " + self._log("at-spi"))
        # Asked only once the launcher owns its name: asking earlier would have the
        # session bus start a second launcher.
        from gi.repository import Gio, GLib
        bus = Gio.DBusConnection.new_for_address_sync(
            self.address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
            Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        try:
            owned = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                  "org.freedesktop.DBus", "NameHasOwner",
                                  GLib.Variant("(s)", ("org.a11y.Bus",)), None,
                                  Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
            if not owned:
                return None
            return bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                 None, None, Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
        finally:
            bus.close_sync(None)

    def _log(self, name):
        return harness.log_tail(self.tmp, name)

    def close(self):
        started = [p.pid for p in (self.launcher, self.session_bus) if p and p.poll() is None]
        # The accessibility bus and the registry belong to the launcher's family.
        family = descendants(started)
        harness.stop(self.launcher)
        harness.stop(self.session_bus)
        deadline = time.monotonic() + 5
        for pid in family:
            while os.path.exists("/proc/%d" % pid) and time.monotonic() < deadline:
                time.sleep(harness.POLL_INTERVAL)
            if os.path.exists("/proc/%d" % pid):
                os.kill(pid, 9)


class ScreenReaderTest(harness.x11.XGameTestCase):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # The reader's library and its bindings still use calls that their own next
        # versions call outdated.
        warnings.filterwarnings("ignore", category=DeprecationWarning, module=r"pyatspi\.")
        warnings.filterwarnings("ignore", category=ImportWarning, message="DynamicImporter")
        try:
            cls.bus = AccessibilityBus(cls.session)
        except BaseException:
            super().tearDownClass()
            raise
        # libatspi finds its bus when first used: the reader is loaded once ours stands.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = cls.bus.address
        os.environ["AT_SPI_BUS_ADDRESS"] = cls.bus.a11y_address
        import pyatspi
        from gi.repository import GLib
        cls.atspi = pyatspi
        cls.context = GLib.MainContext.default()
        cls.events = []
        # Registered before any game starts, so each game knows from its start that
        # these are listened to.
        cls.atspi.Registry.registerEventListener(
            cls.heard, "object:property-change:accessible-value", "object:text-changed:insert")

    @classmethod
    def tearDownClass(cls):
        cls.atspi.Registry.deregisterEventListener(
            cls.heard, "object:property-change:accessible-value", "object:text-changed:insert")
        cls.bus.close()
        super().tearDownClass()

    @classmethod
    def heard(cls, event):
        # What a reader would say: the new text, or the value read again.
        value = None
        if event.type == "object:property-change:accessible-value":
            value = event.source.queryValue().currentValue
        cls.events.append((event.type, event.source.getRoleName(), event.source.name,
                           value if value is not None else event.any_data))

    def pump(self):
        while self.context.iteration(False):
            pass

    def wait(self, condition, timeout, what):
        def check():
            self.pump()
            return condition()
        return harness.wait_for(check, timeout, what)

    def start_game(self):
        del self.events[:]
        game = self.start(extra_env={"DBUS_SESSION_BUS_ADDRESS": self.bus.address,
                                     "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        self.addCleanup(self.quit, game)
        return game

    def quit(self, game):
        """Ends the game with "Quitter", so that every check at exit runs."""
        if not game.running():
            return
        game.click_centre(QUITTER_BOX)
        status = game.wait_exit(20)
        self.assertEqual(status, 0, game.log())
        self.assertEqual(game.findings(), [])

    def application(self, game):
        def find():
            desktop = self.atspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.get_process_id() == game.process.pid:
                    return app if app.childCount else None
            return None
        return self.wait(find, 20, "the game on the accessibility bus")

    def tree(self, app):
        nodes, todo = [], [app]
        while todo:
            node = todo.pop(0)
            nodes.append(node)
            todo.extend(node.getChildAtIndex(i) for i in range(node.childCount))
        return nodes

    def screen_box(self, game, box):
        x, y, w, h = box
        return (game.origin[0] + x, game.origin[1] + y, w, h)

    def extents(self, node):
        try:
            box = node.queryComponent().getExtents(self.atspi.DESKTOP_COORDS)
        except NotImplementedError:
            return None
        return (box.x, box.y, box.width, box.height)

    def states(self, node):
        return {self.atspi.stateToString(s) for s in node.getState().getStates()}

    def actions(self, node):
        try:
            action = node.queryAction()
        except NotImplementedError:
            return []
        return [action.getName(i) for i in range(action.nActions)]

    def score_box(self, app):
        boxes = [n for n in self.tree(app) if n.getRoleName() == "spin button"]
        self.assertEqual(len(boxes), 1)
        return boxes[0]

    def shown(self, box):
        return box.queryValue().currentValue, box.queryText().getText(0, -1)

    def test_the_window_and_its_controls(self):
        game = self.start_game()
        app = self.application(game)
        windows = [app.getChildAtIndex(i) for i in range(app.childCount)]
        self.assertEqual([(w.getRoleName(), w.name) for w in windows], [("frame", "Zabrolo")])

        nodes = self.tree(app)
        controls = [(n.getRoleName(), n.name) for n in nodes if n.getRoleName() in CONTROL_ROLES]
        self.assertEqual(controls, [("push button", "Lancer"), ("push button", "Quitter"),
                                    ("spin button", "Ton score:")])
        for node in nodes:
            if node.getRoleName() == "push button":
                self.assertIn("Press", self.actions(node), node.name)

        box = self.score_box(app)
        self.assertEqual(self.shown(box), (0, "0"))
        self.assertIn("read only", self.states(box))
        self.assertNotIn("editable", self.states(box))
        labels = [relation.getTarget(0) for relation in box.getRelationSet()
                  if relation.getRelationType() == self.atspi.RELATION_LABELLED_BY]
        self.assertEqual([(t.getRoleName(), t.name) for t in labels], [("label", "Ton score:")])

        # The court, the ball and the paddle: there, in their places, and nothing a
        # reader would stop on or offer to press.
        by_place = {self.extents(n): n for n in nodes}
        for what, box in SHAPES.items():
            with self.subTest(what):
                node = by_place.get(self.screen_box(game, box))
                self.assertIsNotNone(node, "nothing on the bus covers the %s" % what)
                self.assertNotIn(node.getRoleName(), CONTROL_ROLES)
                self.assertEqual(node.name, "")
                self.assertEqual(self.actions(node), [])
                self.assertNotIn("focusable", self.states(node))

        # The keyboard focus the reader announces first: "Lancer".
        game.focus()
        lancer = next(n for n in nodes if n.name == "Lancer")
        self.wait(lambda: "focused" in self.states(lancer), 10, "\"Lancer\" to have the focus")

    def test_the_score_box_announces_each_return(self):
        game = self.start_game()
        box = self.score_box(self.application(game))
        self.assertEqual(self.shown(box), (0, "0"))
        zero = game.score_digits()
        game.move(300, PADDLE_TOP)
        game.wait_paddle(PADDLE_TOP)
        for _ in range(SERVES):
            game.click_centre(LANCER_BOX)  # the pointer jumps: the court sees it leave
        announced = lambda kind: [e for e in self.events if e[0] == kind]
        self.wait(lambda: len(announced("object:property-change:accessible-value")) >= RETURNS,
                  20, "%d changes of the score box's value" % RETURNS)
        game.wait_shot(lambda s: (game.ball(s) or (0, 0))[0] < harness.rules.MISS_LINE, 20,
                       "the ball to be lost")
        self.pump()

        self.assertEqual(self.shown(box), (RETURNS, str(RETURNS)))
        values = announced("object:property-change:accessible-value")
        self.assertEqual({e[1:3] for e in values}, {("spin button", "Ton score:")})
        self.assertEqual(len(values), RETURNS)
        read = [e[3] for e in values]
        self.assertEqual(read, sorted(read), "the value read back went down")
        self.assertTrue(1 <= read[0] and read[-1] == RETURNS, read)
        texts = [e[3] for e in announced("object:text-changed:insert") if e[2] == "Ton score:"]
        self.assertEqual(texts, [str(n) for n in range(1, RETURNS + 1)])
        self.assertNotEqual(game.score_digits(), zero, "the score box still shows 0")

    def test_a_read_only_score_box_takes_nothing_from_the_bus(self):
        game = self.start_game()
        box = self.score_box(self.application(game))
        game.focus()
        before = game.score_digits()
        actions = self.actions(box)
        writes = [
            ("value set", lambda: setattr(box.queryValue(), "currentValue", 77)),
            ("text set", lambda: box.queryEditableText().setTextContents("555")),
            ("text inserted", lambda: box.queryEditableText().insertText(0, "9", 1)),
            ("text deleted", lambda: box.queryEditableText().deleteText(0, 1)),
            ("increase", lambda: box.queryAction().doAction(actions.index("Increase"))),
            ("decrease", lambda: box.queryAction().doAction(actions.index("Decrease"))),
        ]
        for what, write in writes:
            with self.subTest(what):
                write()
                self.assertEqual(self.shown(box), (0, "0"))
                self.assertTrue(game.running())
        game.barrier()  # every request above has been handled and drawn
        self.assertEqual(game.score_digits(), before)


if __name__ == "__main__":
    harness.main()
