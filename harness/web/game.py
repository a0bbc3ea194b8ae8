# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The game in a page of a WebSession's Chromium: the built site loaded from 127.0.0.1, its
window found in the page's picture, real pointer and key events sent through the DevTools
protocol (Input.dispatchMouseEvent, Input.dispatchKeyEvent), pictures taken by
Page.captureScreenshot; what a screen reader is told, read from Chromium's accessibility tree
(Accessibility.getFullAXTree); the game also as a guest in an iframe of a host page."""

import base64
import io
import json
import time
import urllib.parse

from PIL import Image

from ..game import Game
from .. import rules
from ..layout import BLUE, COURT_BOX, WINDOW_SIZE, YELLOW
from ..formats.picture import PpmShot
from ..wait import wait_for

# The page's elements (packaging/web/index.html). Until the page has come, the tab shows
# another, which has none of them: every question of them is asked so as to hold there too.
SCREEN = "document.getElementById('screen')"
MESSAGE = "document.getElementById('message')"
TEXT = "document.getElementById('text').textContent"
OURS = "!!(document.getElementById('screen') && document.getElementById('text'))"
ENDED = "La partie est terminée."
# The page's canvas, Qt's screen, in the window's logical pixels while the window is at its
# own size: just over Qt's frame round the window (packaging/web/screen.js), a 4-pixel
# border and an 18-pixel title bar, which puts the client area 4 and 26 pixels in.
CANVAS = (617, 487)
FRAME_MARGINS = (4, 26, 4, 4)
# The desktop's colour, Qt's round its windows and the page's round the canvas.
DESKTOP = (51, 51, 51)

BUTTONS = {1: "left", 2: "middle", 3: "right"}
BUTTON_MASKS = {1: 1, 2: 4, 3: 2}

# X keysym names, as the other games take them, as DOM keys: (key, code, key code, text).
KEYS = {
    "Tab": ("Tab", "Tab", 9, None),
    "Return": ("Enter", "Enter", 13, "\r"),
    "KP_Enter": ("Enter", "NumpadEnter", 13, "\r"),
    "space": (" ", "Space", 32, " "),
    "Escape": ("Escape", "Escape", 27, None),
    "BackSpace": ("Backspace", "Backspace", 8, None),
    "Delete": ("Delete", "Delete", 46, None),
    "Home": ("Home", "Home", 36, None),
    "End": ("End", "End", 35, None),
    "Left": ("ArrowLeft", "ArrowLeft", 37, None),
    "Up": ("ArrowUp", "ArrowUp", 38, None),
    "Right": ("ArrowRight", "ArrowRight", 39, None),
    "Down": ("ArrowDown", "ArrowDown", 40, None),
    "minus": ("-", "Minus", 189, "-"),
    "plus": ("+", "Equal", 187, "+"),
    "period": (".", "Period", 190, "."),
    "comma": (",", "Comma", 188, ","),
    "F10": ("F10", "F10", 121, None),
    "Menu": ("ContextMenu", "ContextMenu", 93, None),
}
MODIFIERS = {"alt": 1, "ctrl": 2, "meta": 4, "shift": 8}


def dom_key(name):
    """The DOM key of an X keysym name: a named key, a digit or a letter."""
    if name in KEYS:
        return KEYS[name]
    if len(name) == 1 and name.isdigit():
        return name, "Digit" + name, ord(name), name
    if len(name) == 1 and name.isalpha():
        return name, "Key" + name.upper(), ord(name.upper()), name
    raise ValueError("no DOM key for %r" % name)


def send_keys(page, *keys):
    """Presses and releases keys one after the other in the page, by their X keysym names,
    with modifiers before a + ("shift+Tab")."""
    for combination in keys:
        *modifiers, name = combination.split("+")
        mask = sum(MODIFIERS[m.lower()] for m in modifiers)
        key, code, vk, text = dom_key(name)
        if text and mask & ~MODIFIERS["shift"]:
            text = None
        down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code,
                "windowsVirtualKeyCode": vk, "modifiers": mask}
        if text:
            down["text"] = text
        page.call("Input.dispatchKeyEvent", **down)
        page.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                  windowsVirtualKeyCode=vk, modifiers=mask)


# The program's environment in the page (the runtime's Module.ENV), set before the program
# starts: the loader's call of the runtime's factory gets a step of its own before main.
ENVIRONMENT = """
(() => {
    const environment = %s;
    let factory;
    Object.defineProperty(window, "createQtAppInstance", {
        configurable: true,
        get() {
            return factory;
        },
        set(made) {
            factory = (config) => made(Object.assign(config, {
                preRun: [].concat(config.preRun || [],
                                  (module) => Object.assign(module.ENV, environment)),
            }));
        },
    });
})();
"""

# The program's environment in which no timer of the window starts (TBrowser), so that a
# serve opens the error box, for the tests alone.
NO_TIMERS = {"ZABROLO_REFUSE_TIMERS": "1"}

# The page's element that stands for a node of the accessibility tree, as a function's this.
CLICK = "function () { this.click(); }"
ATTRIBUTE = "function (name) { return this.getAttribute(name); }"
PLACE = """function () {
    const box = this.getBoundingClientRect();
    return [box.x, box.y, box.width, box.height];
}"""


def page_message(page):
    """The page's own text when it shows one, else None (also before the page has come)."""
    return page.evaluate("%s && !%s.hidden ? %s : null" % (OURS, MESSAGE, TEXT))


def page_running(page):
    """Whether the page runs the program: its message hidden, its canvas shown."""
    return page.evaluate("%s && %s.hidden && !%s.hidden" % (OURS, MESSAGE, SCREEN))


class PageProcess:
    """The program as the page shows it, in the shape of a process: running until the page
    says that the game has ended (status 0) or that it stopped on an error (1)."""

    def __init__(self, page):
        self.page = page
        self.returncode = None
        self.pid = None

    def poll(self):
        if self.returncode is None:
            state = self.page.evaluate("%s && %s.hidden ? %s : null" % (OURS, SCREEN, TEXT))
            if state is not None:
                self.returncode = 0 if state == ENDED else 1
        return self.returncode

    def wait(self, timeout):
        return wait_for(lambda: self.poll() is not None, timeout,
                        "the page to say that the game ended") and self.returncode


class FramePage:
    """The page of the iframe named name in a tab (a WebPage), in the shape of a WebPage: its
    questions are asked in the frame's own document, while input, pictures and events are
    the tab's, which holds the frame's."""

    def __init__(self, page, name, timeout=20):
        self.page = page
        self.name = name
        self.timeout = timeout
        self.devtools = page.devtools

    def _frame(self):
        """The frame's id and origin, once the frame has come to its document (the origin of
        its address: before, the frame still holds its first, empty one)."""
        def find(tree):
            for child in tree.get("childFrames", []):
                frame = child["frame"]
                if frame.get("name") == self.name:
                    address = urllib.parse.urlsplit(frame.get("url", ""))
                    origin = "%s://%s" % (address.scheme, address.netloc)
                    came = address.netloc and frame.get("securityOrigin") == origin
                    return frame if came else None
                found = find(child)
                if found:
                    return found
            return None
        frame = wait_for(lambda: find(self.page.call("Page.getFrameTree")["frameTree"]),
                         self.timeout, "the iframe %r to load" % self.name)
        return frame["id"], frame["securityOrigin"]

    @property
    def frame_id(self):
        return self._frame()[0]

    def _context(self, frame, origin):
        """The frame's document's latest script context: its first document's, about:blank,
        went."""
        created = [e["context"] for e in self.page.events("Runtime.executionContextCreated")]
        contexts = [c["id"] for c in created if c.get("auxData", {}).get("frameId") == frame and
                    c["auxData"].get("isDefault") and c.get("origin") == origin]
        return contexts[-1] if contexts else None

    def evaluate(self, expression, timeout=None):
        """The value of a JavaScript expression in the frame's document, as WebPage's."""
        frame, origin = self._frame()

        def answer():
            context = self._context(frame, origin)
            if context is None:
                return None
            try:
                result = self.page.call("Runtime.evaluate", timeout=timeout, contextId=context,
                                        expression=expression, returnByValue=True,
                                        awaitPromise=True)
            except RuntimeError as failure:
                # The frame went on to a new document, whose context comes next.
                if "context" not in str(failure).lower():
                    raise
                return None
            return (result,)

        (result,) = wait_for(answer, self.timeout, "the iframe's document to answer")
        if "exceptionDetails" in result:
            raise AssertionError("the frame failed on %s: %s" % (
                expression, result["exceptionDetails"].get("text")))
        return result["result"].get("value")

    def offset(self):
        """Where the frame's document lies in the tab's, in CSS pixels."""
        return self.page.evaluate("""(() => {
            const frame = document.getElementsByName(%r)[0];
            const r = frame.getBoundingClientRect();
            return [r.x + frame.clientLeft, r.y + frame.clientTop];
        })()""" % self.name)

    def call(self, method, timeout=None, **params):
        return self.page.call(method, timeout=timeout, **params)

    def events(self, *methods):
        return self.page.events(*methods)

    def console(self):
        return self.page.console()

    def errors(self):
        return self.page.errors()

    def metrics(self):
        return self.page.metrics()

    def close(self):
        self.page.close()


class AXNode:
    """A node of a page's accessibility tree as Chromium gives it to screen readers: its
    role, name, value and properties (states, relations), its shown children."""

    def __init__(self, tree, data):
        self.tree = tree
        self.id = data["nodeId"]
        self.role = data.get("role", {}).get("value")
        self.name = data.get("name", {}).get("value", "")
        self.value = data.get("value", {}).get("value")
        self.ignored = data.get("ignored", False)
        self.backend = data.get("backendDOMNodeId")
        self.child_ids = data.get("childIds", [])
        self.properties = {}
        for prop in data.get("properties", []):
            value = prop["value"]
            related = value.get("relatedNodes")
            self.properties[prop["name"]] = (
                [r.get("backendDOMNodeId") for r in related] if related is not None
                else value.get("value"))

    def children(self):
        """The shown children, those of an ignored child in its place."""
        found = []
        for child in (self.tree.nodes.get(i) for i in self.child_ids):
            if child is None:
                continue
            if child.ignored:
                found.extend(child.children())
            else:
                found.append(child)
        return found

    def descendants(self):
        for child in self.children():
            yield child
            yield from child.descendants()

    def related(self, name):
        """The nodes that a relation property (activedescendant, labelledby) names."""
        return [self.tree.by_backend[b] for b in self.properties.get(name) or []
                if b in self.tree.by_backend]

    def __repr__(self):
        return "%s %r" % (self.role, self.name)


class AXTree:
    """A page's accessibility tree (its frame's for a FramePage), read once."""

    def __init__(self, page):
        params = {}
        if isinstance(page, FramePage):
            params["frameId"] = page.frame_id
        data = page.call("Accessibility.getFullAXTree", **params)["nodes"]
        self.nodes = {n["nodeId"]: AXNode(self, n) for n in data}
        self.by_backend = {n.backend: n for n in self.nodes.values() if n.backend}
        self.root = AXNode(self, data[0])

    def shown(self):
        """Every shown node, in the document's order."""
        return [self.root, *self.root.descendants()]

    def find(self, role, name=None):
        return [n for n in self.shown() if n.role == role and name in (None, n.name)]

    def canvas(self):
        """The canvas, Qt's screen, where the keyboard is."""
        (canvas,) = self.find("application")
        return canvas

    def focus(self):
        """The node whose control has the focus, as the canvas names it, or None."""
        active = self.canvas().related("activedescendant")
        return active[0] if active else None


class WebGame(Game):
    """The site's page in a fresh tab of the session's browser; program is the site's folder.

    The screen is the page: positions on it are the page's device pixels (CSS pixels times
    the scale, Chromium's device scale factor)."""

    def __init__(self, session, program, scale=1, timeout=20, page=None, extra_env=None,
                 environment=None, viewport=None, mobile=False, touch=False):
        """page: a tab of the session already loading the site (to watch or hold its load),
        else a fresh one; or the FramePage of a host page's iframe that loads the site.
        extra_env's LANG, a user's language, is the page's language. environment: variables
        set in the program's own environment before it starts. viewport: the page's size in
        CSS pixels, else the session's; mobile: the page shown as a phone shows it (its
        <meta name="viewport"> honoured); touch: a touch screen, which tap() and the
        finger's methods use."""
        self.held = set()
        self.pointer = None
        self.fingers = {}
        # The page's device pixels per CSS pixel; scale, the screen's device pixels per
        # logical pixel of the window, is this times the page's own scale of the window.
        self.ratio = scale
        self.page = page or session.new_page(scale)
        if viewport or mobile:
            width, height = viewport or session.screen
            self.page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                           deviceScaleFactor=scale, mobile=mobile)
        if touch:
            self.page.call("Emulation.setTouchEmulationEnabled", enabled=True,
                           maxTouchPoints=5)
        language = (extra_env or {}).get("LANG")
        if language:
            self.page.call("Emulation.setLocaleOverride", locale=language.split(".")[0])
        if environment:
            self.page.call("Page.addScriptToEvaluateOnNewDocument",
                           source=ENVIRONMENT % json.dumps(environment))
        self.url = session.serve(program).url
        try:
            super().__init__(session, program, scale=scale, timeout=timeout)
        except BaseException:
            self.page.close()
            raise

    def _spawn(self, argv, env, log):
        if not self.page.evaluate("location.href").startswith(self.url):
            self.page.call("Page.navigate", url=self.url)
        return PageProcess(self.page)

    def _window_of_process(self):
        # The page hides its message once the program runs.
        return page_running(self.page) or None

    def _place(self, timeout):
        return wait_for(self._settled, timeout, "the window's client area to show")

    def _settled(self):
        """The client area's place and size once the window is where the page shows it:
        inside the canvas, at the frame's margins from its corner (the canvas follows the
        window once the program has told the page where it is)."""
        # Where the page shows the window scaled down, a logical pixel of the window is
        # fewer of the screen's device pixels than of the page's CSS pixels.
        scale = self.page.evaluate("window.zabroloScreen ? zabroloScreen.scale : null")
        self.scale = self.ratio * (scale or 1)
        area = self._find_client_area()
        if not area or scale is None:
            return area
        (x, y), _ = area
        left, top, _, _ = self.canvas()
        if abs(x - left - self.to_device(FRAME_MARGINS[0])) > 1 or \
                abs(y - top - self.to_device(FRAME_MARGINS[1])) > 1:
            return None
        return area

    def _find_client_area(self):
        """The client area's top-left corner and size in the page's picture: the strip
        below the court spans its width, its last row is the area's last; or, the window
        maximised or made wider, the form's blue round the court reaches the area's
        corners."""
        shot = self._page_shot()
        found, _ = shot.find(BLUE)
        if found is None:
            return None
        x0, y0, x1, y1 = found
        width, height = self.to_device(WINDOW_SIZE[0]), self.to_device(WINDOW_SIZE[1])
        # Scaled down by a scale that is not whole, the window's edges fall between device
        # pixels, a pixel either way.
        slack = 0 if float(self.scale).is_integer() else 1
        if abs(x1 - x0 + 1 - width) <= slack:
            return (x0, y1 + 1 - height), (width, height)
        if x1 - x0 + 1 > width + slack:
            return (x0, y0), (x1 + 1 - x0, y1 + 1 - y0)
        return None

    def _changed_area(self, before):
        area = self._find_client_area()
        return area if area and area != before else None

    def resize_page(self, width, height, ratio=None, mobile=False, timeout=10):
        """Makes the page width x height CSS pixels, at the device pixel ratio given (else
        the page's own), shown as a phone shows it if mobile; returns once the window is
        where the page then shows it."""
        self.ratio = ratio or self.ratio
        self.page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                       deviceScaleFactor=self.ratio, mobile=mobile)
        wait_for(lambda: self.page.evaluate(
            "document.documentElement.clientWidth === %d && devicePixelRatio === %r" % (
                width, self.ratio)), timeout, "the page to be %d x %d" % (width, height))
        # A browser tells the page of a new ratio (a zoom, another display); headless
        # Chromium's emulated one comes untold.
        self.page.evaluate("window.dispatchEvent(new Event('resize'))")
        self.moved(timeout)

    def title_button(self):
        """The middle of the title bar's maximise (or, maximised, restore) button, in
        logical pixels of the client area: Qt's frame has it 26 pixels left of the client
        area's right edge, 13 above its top."""
        return self.device_size[0] / self.scale - 26, -13

    def maximise(self, timeout=10):
        """Maximises the window by its title bar's button; returns once it is larger."""
        self._toggle(timeout, "the window to be maximised")

    def restore(self, timeout=10):
        """Restores the maximised window by its title bar's button; returns once it has
        its own size again."""
        self._toggle(timeout, "the window to be restored")

    def _toggle(self, timeout, what):
        before = (self.origin, self.device_size)
        self.click(*self.title_button())
        self.origin, self.device_size = wait_for(lambda: self._changed_area(before), timeout,
                                                 what)

    def canvas(self):
        """The page's canvas, Qt's screen, on the screen: its x, y, width and height in
        device pixels."""
        x, y, width, height = self.page.evaluate(
            "(() => { const r = %s.getBoundingClientRect(); "
            "return [r.x, r.y, r.width, r.height]; })()" % SCREEN)
        dx, dy = self._offset()
        return tuple(int(round(v * self.ratio)) for v in (x + dx, y + dy, width, height))

    def _offset(self):
        # A game in a host page's iframe: the page's places are the frame's document's.
        return self.page.offset() if isinstance(self.page, FramePage) else (0, 0)

    def frame(self):
        """The window's frame on the screen, round the client area: x, y, width and height
        in device pixels."""
        left, top, right, bottom = (self.to_device(m) for m in FRAME_MARGINS)
        (x, y), (width, height) = self.origin, self.device_size
        return x - left, y - top, width + left + right, height + top + bottom

    def ball(self, shot=None):
        """The ball's Left and Top, as Game's. Where the page scales the window by a
        fraction, its edges fall between device pixels: the ball is read from the middle of
        its yellow, when it shows whole, to the nearest pixel."""
        if float(self.scale).is_integer():
            return super().ball(shot)
        shot = shot or self.shot()
        found, _ = shot.find(YELLOW, tuple(self.to_device(v) for v in COURT_BOX))
        if not found:
            return None
        x0, y0, x1, y1 = found
        fill = (rules.BALL_SIZE - 2) * self.scale
        if abs(x1 + 1 - x0 - fill) > 2 or abs(y1 + 1 - y0 - fill) > 2:
            return None
        return tuple(int(round((low + high + 1) / 2 / self.scale - rules.BALL_SIZE / 2))
                     for low, high in ((x0, x1), (y0, y1)))

    def page_area(self):
        """The page's room for the window on the screen, from the page's top-left corner:
        the width and height of the browser's window less the page's controls below, in
        device pixels."""
        width, height = self.page.evaluate("""(() => {
            const root = document.documentElement;
            const controls = document.getElementById('controls');
            const below = controls && controls.offsetHeight ? controls.offsetHeight : 0;
            return [root.clientWidth, root.clientHeight - below];
        })()""")
        return int(round(width * self.ratio)), int(round(height * self.ratio))

    def gaps(self):
        """The desktop left, right, above and below the window's frame in the page's area,
        in device pixels."""
        x, y, width, height = self.frame()
        room_width, room_height = self.page_area()
        dx, dy = (int(round(v * self.ratio)) for v in self._offset())
        x, y = x - dx, y - dy
        return x, room_width - x - width, y, room_height - y - height

    def geometry(self):
        (x, y), (width, height) = self._find_client_area()
        return x, y, width, height

    # Pictures.
    def _capture(self, clip=None):
        params = {"format": "png", "optimizeForSpeed": True}
        if clip:
            x, y, w, h = (v / self.ratio for v in clip)
            params["clip"] = {"x": x, "y": y, "width": w, "height": h, "scale": 1}
        for attempt in range(20):
            try:
                data = self.page.call("Page.captureScreenshot", **params)["data"]
                break
            except RuntimeError as failure:
                # Right after a navigation the page may not be attached yet.
                if "Not attached" not in str(failure) or attempt == 19:
                    raise
                time.sleep(0.1)
        image = Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")
        header = b"P6 %d %d 255\n" % image.size
        return PpmShot(header + image.tobytes(), taken_at=time.monotonic())

    def _page_shot(self):
        return self._capture()

    def shot(self):
        before = time.monotonic()
        shot = self._capture((*self.origin, *self.device_size))
        shot.taken_at = (before + shot.taken_at) / 2
        return shot

    def screen_shot(self):
        # The page is the screen.
        return self._page_shot()

    # Input.
    def _mouse(self, kind, button=None):
        x, y = self.pointer or (0, 0)
        mask = sum(BUTTON_MASKS[b] for b in self.held)
        self.page.call("Input.dispatchMouseEvent", type=kind, x=x / self.ratio,
                       y=y / self.ratio, button=BUTTONS.get(button, "none"), buttons=mask,
                       clickCount=1 if button else 0)

    def move_screen(self, x, y):
        self.pointer = (x, y)
        held = [b for b in (1, 3, 2) if b in self.held]
        self._mouse("mouseMoved", held[0] if held else None)

    def press(self, button=1):
        self.held.add(button)
        self._mouse("mousePressed", button)

    def release(self, button=1):
        self.held.discard(button)
        self._mouse("mouseReleased", button)

    # Fingers, on a page made with touch: each finger's place on the screen, by its number.
    def _touch(self, kind):
        points = [{"x": x / self.ratio, "y": y / self.ratio, "id": finger}
            for finger, (x, y) in self.fingers.items()]
        self.page.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def finger_down(self, x, y, finger=0):
        """Puts a finger on the logical client position x, y."""
        self.fingers[finger] = self.screen(x, y)
        self._touch("touchStart")

    def finger_move(self, x, y, finger=0):
        """Moves a finger that is down to the logical client position x, y (may be outside
        the window)."""
        self.fingers[finger] = self.screen(x, y)
        self._touch("touchMove")

    def finger_up(self, finger=0):
        """Lifts a finger; the others stay down."""
        del self.fingers[finger]
        self._touch("touchMove" if self.fingers else "touchEnd")

    def tap(self, x, y):
        """A finger put on the logical client position x, y and lifted."""
        self.finger_down(x, y)
        self.finger_up()

    def click_element(self, element_id):
        """A click of the left button in the middle of one of the page's own elements."""
        x, y = self.page.evaluate("""(() => {
            const r = document.getElementById(%r).getBoundingClientRect();
            return [r.x + r.width / 2, r.y + r.height / 2];
        })()""" % element_id)
        for kind, buttons in (("mouseMoved", 0), ("mousePressed", 1), ("mouseReleased", 0)):
            self.page.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, buttons=buttons,
                           button="none" if kind == "mouseMoved" else "left", clickCount=1)
        self.pointer = (x * self.ratio, y * self.ratio)

    def focus(self):
        self.page.evaluate("%s.focus()" % SCREEN)
        wait_for(lambda: self.page.evaluate("document.activeElement === %s" % SCREEN), 10,
                 "the page's canvas to have the keyboard")

    def key(self, *keys):
        send_keys(self.page, *keys)

    def double_click(self, x, y):
        """A double click of the left button at the logical client position x, y."""
        self.move(x, y)
        for count in (1, 2):
            for kind, buttons in (("mousePressed", 1), ("mouseReleased", 0)):
                self.page.call("Input.dispatchMouseEvent", type=kind,
                               x=self.pointer[0] / self.ratio, y=self.pointer[1] / self.ratio,
                               button="left", buttons=buttons, clickCount=count)

    # What the page says.
    def output(self):
        return "".join("%s: %s\n" % line for line in self.page.console())

    def errors(self):
        return self.page.errors()

    def watch(self, name):
        """A count the page keeps from its start (harness.web's WATCH): tones, timers."""
        return self.page.evaluate("window.zabroloWatch.%s" % name)

    def message(self):
        """The page's own text, when it shows one, else None."""
        return page_message(self.page)

    # What a screen reader is told.
    def accessibility(self):
        """The page's accessibility tree, as it stands now."""
        return AXTree(self.page)

    def wait_accessibility(self, condition, timeout, what):
        """Reads the accessibility tree until condition(tree) holds; returns that tree."""
        def check():
            tree = self.accessibility()
            return tree if condition(tree) else None
        return wait_for(check, timeout, what)

    def _on_element(self, node, function, *args):
        element = self.page.call("DOM.resolveNode", backendNodeId=node.backend)["object"]
        result = self.page.call("Runtime.callFunctionOn", objectId=element["objectId"],
                                functionDeclaration=function, returnByValue=True,
                                arguments=[{"value": a} for a in args])
        return result["result"].get("value")

    def press_node(self, node):
        """Clicks the page's element of a node, as a screen reader presses it."""
        self._on_element(node, CLICK)

    def node_attribute(self, node, name):
        """An attribute of the page's element of a node (None where it has none)."""
        return self._on_element(node, ATTRIBUTE, name)

    def node_box(self, node):
        """Where the page's element of a node lies, in logical pixels of the client area."""
        x, y, w, h = self._on_element(node, PLACE)
        return (round(x * self.scale - self.origin[0]) / self.scale,
                round(y * self.scale - self.origin[1]) / self.scale, w, h)

    def rss_kib(self):
        return 0

    def close(self):
        self.page.close()
