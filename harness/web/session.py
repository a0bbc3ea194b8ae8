# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""A browser of the harness's own: headless Chromium (Debian's) driven through its DevTools
protocol, with the built site served from 127.0.0.1 by a server in the test's own process.
No X server, no sound server: Chromium draws the page itself (WebGL in software) and its
audio is counted from the page."""

import http.server
import os
import shutil
import signal
import threading

from .devtools import DevTools, DevToolsError
from ..session import Session
from ..wait import wait_for

# Chromium as a test's browser: no first-run pages, no sync, no updates, none of the
# background connections that the closed network refuses, many at a time; sound allowed
# before any click, as the bell's test needs; WebGL in software where there is no GPU, as
# on a test machine (Chromium asks for this to be said).
CHROMIUM_FLAGS = [
    "--headless=new", "--no-first-run", "--no-default-browser-check", "--disable-sync",
    "--disable-background-networking", "--disable-component-update", "--disable-quic",
    "--disable-default-apps", "--disable-extensions", "--disable-features=Translate",
    "--autoplay-policy=no-user-gesture-required", "--enable-unsafe-swiftshader",
    "--hide-scrollbars", "--mute-audio",
]

# What the tests read from the page itself: the tones started, the tones that have ended
# (their oscillator stopped), the audio contexts made and the timer callbacks run, counted
# from the page's start; what the security policy refused; and the program's module, as
# the page's loader hands it to the runtime.
WATCH = """
(() => {
    const watch = window.zabroloWatch = {
        tones: 0, timers: 0, ended: 0, contexts: 0, violations: [], program: null,
    };
    document.addEventListener("securitypolicyviolation", (event) => {
        watch.violations.push(event.effectiveDirective + ": " + (event.blockedURI || "inline") +
                              " (" + event.sourceFile + ":" + event.lineNumber + ")");
    });
    let create;
    Object.defineProperty(window, "createQtAppInstance", {
        configurable: true,
        get: () => create,
        set(made) {
            create = (module) => {
                watch.program = module;
                return made(module);
            };
        },
    });
    const start = OscillatorNode.prototype.start;
    OscillatorNode.prototype.start = function (...args) {
        watch.tones++;
        this.addEventListener("ended", () => watch.ended++);
        return start.apply(this, args);
    };
    for (const name of ["AudioContext", "webkitAudioContext"]) {
        const Context = window[name];
        if (Context) {
            window[name] = class extends Context {
                constructor(...args) {
                    super(...args);
                    watch.contexts++;
                }
            };
        }
    }
    const setTimeout = window.setTimeout;
    window.setTimeout = function (callback, ...rest) {
        if (typeof callback !== "function") {
            return setTimeout.call(window, callback, ...rest);
        }
        return setTimeout.call(window, function (...args) {
            watch.timers++;
            return callback.apply(this, args);
        }, ...rest);
    };
})();
"""


# The security policy that the site is served under, in the tests as by hosts
# (docs/web.md): scripts, styles and everything else from the site alone, WebAssembly
# compiled, no inline script or style, no eval.
POLICY = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
          "img-src 'self'; worker-src 'self'; manifest-src 'self'; object-src 'none'; "
          "base-uri 'none'; form-action 'none'")

# The site's files' types, as hosts send them (docs/web.md).
TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
         ".css": "text/css; charset=utf-8", ".wasm": "application/wasm",
         ".webmanifest": "application/manifest+json", ".png": "image/png",
         ".txt": "text/plain; charset=utf-8"}
# The compressed copies beside each file, by the encoding a request accepts, best first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class _Quiet(http.server.SimpleHTTPRequestHandler):
    """Serves the server's folder and notes each request's path and status in the server's
    log; with its policy, and with its compressed copies to a request that accepts them."""

    def translate_path(self, path):
        self.directory = self.server.folder
        return super().translate_path(path)

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], super().guess_type(path))

    def send_head(self):
        path = self.translate_path(self.path)
        if self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        if self.server.precompressed and os.path.isfile(path):
            accepted = [part.split(";")[0].strip() for part in
                        self.headers.get("Accept-Encoding", "").split(",")]
            for encoding, suffix in ENCODINGS:
                if encoding in accepted and os.path.isfile(path + suffix):
                    return self._send_file(path + suffix, self.guess_type(path), encoding)
        return super().send_head()

    def _send_file(self, path, kind, encoding):
        body = open(path, "rb")
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return body

    def log_request(self, code="-", size="-"):
        self.server.requests.append((self.path, int(code) if str(code).isdigit() else 0))

    def log_message(self, *args):
        pass

    def end_headers(self):
        # Every load fetches the site afresh, as a first visit does.
        self.send_header("Cache-Control", "no-store")
        if self.server.policy:
            self.send_header("Content-Security-Policy", self.server.policy)
        super().end_headers()


class SiteServer(http.server.ThreadingHTTPServer):
    """A folder served from 127.0.0.1 under the site's security policy (policy=None sends
    none), and, with precompressed, its .br and .gz copies as a host sends them. folder may
    change while it serves: the same site at a new version."""

    daemon_threads = True

    def __init__(self, folder, policy=POLICY, precompressed=True):
        self.requests = []
        self.folder = folder
        self.policy = policy
        self.precompressed = precompressed
        super().__init__(("127.0.0.1", 0), _Quiet)
        self.thread = threading.Thread(target=self.serve_forever, daemon=True)
        self.thread.start()

    @property
    def url(self):
        return "http://127.0.0.1:%d/" % self.server_address[1]

    def close(self):
        self.shutdown()
        self.server_close()


class WebPage:
    """One tab of the browser, attached through the DevTools connection: its calls, its
    evaluations and the events it sent."""

    DOMAINS = ("Page.enable", "Runtime.enable", "Log.enable", "Network.enable",
               "Performance.enable")

    def __init__(self, session, width, height, scale, service_worker=False):
        """service_worker: whether the site's service worker may answer the page's requests
        (else they all reach the server, as on a first visit, though the worker installs)."""
        self.devtools = session.devtools
        self.target = self.devtools.call("Target.createTarget", url="about:blank")["targetId"]
        self.id = self.devtools.call("Target.attachToTarget", targetId=self.target,
                                     flatten=True)["sessionId"]
        for domain in self.DOMAINS:
            self.call(domain)
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=scale, mobile=False)
        self.call("Page.addScriptToEvaluateOnNewDocument", source=WATCH)
        self.call("Network.setBypassServiceWorker", bypass=not service_worker)

    def call(self, method, timeout=None, **params):
        return self.devtools.call(method, session=self.id, timeout=timeout, **params)

    def evaluate(self, expression, timeout=None):
        """The value of a JavaScript expression in the page (awaited if a promise)."""
        result = self.call("Runtime.evaluate", timeout=timeout, expression=expression,
                           returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise AssertionError("the page failed on %s: %s" % (
                expression, result["exceptionDetails"].get("text")))
        return result["result"].get("value")

    def events(self, *methods):
        """The page's events of these methods so far, in order."""
        self.devtools.pump()
        return [e["params"] for e in self.devtools.events
                if e.get("sessionId") == self.id and e["method"] in methods]

    def console(self):
        """What the page wrote to its console, as (type, text), and its uncaught errors."""
        lines = []
        for event in self.events("Runtime.consoleAPICalled", "Runtime.exceptionThrown"):
            if "exceptionDetails" in event:
                details = event["exceptionDetails"]
                exception = details.get("exception", {})
                lines.append(("exception", exception.get("description", details.get("text"))))
            else:
                lines.append((event["type"], " ".join(
                    str(arg.get("value", arg.get("description", ""))) for arg in event["args"])))
        return lines

    def errors(self):
        """Every error the page met: console errors, uncaught exceptions, the browser's
        error entries (a failed load among them) and responses of status 400 or more."""
        found = ["%s: %s" % line for line in self.console() if line[0] in ("error", "exception")]
        found += ["log: %s (%s)" % (e["entry"]["text"], e["entry"].get("url", ""))
                  for e in self.events("Log.entryAdded") if e["entry"]["level"] == "error"]
        found += ["HTTP %d: %s" % (e["response"]["status"], e["response"]["url"])
                  for e in self.events("Network.responseReceived")
                  if e["response"]["status"] >= 400]
        found += ["failed: %s" % e.get("errorText") for e in self.events("Network.loadingFailed")
                  if not e.get("canceled")]
        return found

    def mark(self):
        """Marks the page's document, so that reloaded() tells a new one from it."""
        self.evaluate("window.zabroloBefore = true")

    def reloaded(self):
        """Whether the page holds another document than the one marked; not while the page
        is navigating."""
        try:
            return not self.evaluate("!!window.zabroloBefore")
        except DevToolsError as error:
            if "navigated or closed" in str(error):
                return False
            raise

    def violations(self):
        """What the security policy refused the page, from its start."""
        return self.evaluate("window.zabroloWatch ? window.zabroloWatch.violations : []")

    def throttle(self, throughput=None, latency=0, offline=False):
        """The page's network slowed to throughput bytes a second (down and up) with latency
        milliseconds, or offline; throttle() gives it back its speed."""
        self.call("Network.emulateNetworkConditions", offline=offline, latency=latency,
                  downloadThroughput=throughput or -1, uploadThroughput=throughput or -1)

    def metrics(self):
        """Chromium's performance counters of the page, by name."""
        return {m["name"]: m["value"] for m in self.call("Performance.getMetrics")["metrics"]}

    def close(self):
        if self.target:
            target, self.target = self.target, None
            try:
                self.devtools.call("Target.closeTarget", targetId=target)
            except (AssertionError, RuntimeError, OSError):
                pass


class WebSession(Session):
    """Headless Chromium with a fresh profile in the session's folder, and the servers of
    the folders its pages load, for as long as it lasts."""

    PREFIX = "zabrolo-web-"

    def __init__(self, width=1280, height=1024):
        self.screen = (width, height)
        self.servers = {}
        self.devtools = None
        self.browser = None
        super().__init__()

    def _open(self):
        chromium = shutil.which("chromium") or shutil.which("chromium-browser")
        if not chromium:
            raise RuntimeError("no Chromium: apt-get install chromium")
        self.env["HOME"] = self.tmp
        profile = os.path.join(self.tmp, "profile")
        flags = list(CHROMIUM_FLAGS)
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            # Chromium will not start as root inside its sandbox.
            flags.append("--no-sandbox")
        # In a process group of its own, which its helpers join: ended as one.
        self.browser = self.start("chromium", [
            chromium, *flags, "--remote-debugging-port=0", "--user-data-dir=" + profile,
            "--window-size=%d,%d" % self.screen, "about:blank"], start_new_session=True)
        port_file = os.path.join(profile, "DevToolsActivePort")

        def listening():
            self._check_running(self.browser, "chromium")
            try:
                with open(port_file) as f:
                    lines = f.read().split()
            except OSError:
                return None
            return lines if len(lines) == 2 else None

        port, path = wait_for(listening, 30, "Chromium's DevTools to listen")
        self.devtools = DevTools("ws://127.0.0.1:%s%s" % (port, path))

    def serve(self, folder, policy=POLICY):
        """The server of folder on 127.0.0.1 (one per folder); its url is the site's. A page
        of the test's own, not the site's, is served with policy=None."""
        folder = os.path.abspath(folder)
        if folder not in self.servers:
            self.servers[folder] = SiteServer(folder, policy=policy)
        return self.servers[folder]

    def new_page(self, scale=1, service_worker=False):
        return WebPage(self, *self.screen, scale, service_worker)

    def close(self):
        if self.devtools:
            try:
                self.devtools.call("Browser.close", timeout=5)
            except (AssertionError, RuntimeError, OSError):
                pass
            self.devtools.close()
        if self.browser and self.browser.poll() is None:
            try:
                os.killpg(self.browser.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        for server in self.servers.values():
            server.close()
        super().close()
