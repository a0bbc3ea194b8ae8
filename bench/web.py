#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""Measures the game in the browser: its pace in headless Chromium, its page's load to the
first picture, and what the site serves; prints every goal with PASS or FAIL.

    PYTHONPATH=. bench/web.py SITE [--pace CASE,...] [--cores LIST] [--play SECONDS]
                              [--loads N] [--slow-loads N] [--check] [--json FILE]

Served from 127.0.0.1, in a 1280 x 1024 browser window unless the case says otherwise:

  pace         for each case of --pace (default 1,2,3,phone,maximised), the rally kept in
               play for --play seconds (at least 20) by moving the paddle where the rules
               say the ball comes back, the ball's place read from pictures and matched step
               by step against the rules' path: the steps of play a second, against the 100
               that the 10-millisecond timer asks for (a rally whose picture leaves the path
               is left uncounted). A case is a device pixel ratio (the
               window at its own size), "phone" (390 x 844 at ratio 3, as a phone shows the
               page) or "maximised" (the window filling the page, ratio 1); Chromium runs
               on the cores of --cores (default 0,1: two cores, as a small machine has;
               "all" for every core);
  first        from the page's navigation to the first picture showing the court, the
               median of --loads fresh loads;
  slow first   the same on a slow network, as Chromium emulates it (1.6 Mbit/s down,
               150 ms latency), from a server that sends the site's Brotli files as a host
               does: the median of --slow-loads fresh loads;
  sizes        the site's files, their gzip and their Brotli copies (what a host sends).

--check exits with 1 when a goal is missed.
"""

import argparse
import base64
import contextlib
import gzip
import io
import json
import os
import statistics
import sys
import time

from PIL import Image

from harness import COURT, LANCER_BOX, PpmShot
from harness.web import WebGame, WebSession
from harness.rules import MISS_LINE, SERVE_SPEEDS, START_BALL, Rally, level_with, return_height

PACE_GOAL = 100.0
PACE_TOLERANCE = 0.01
FIRST_PICTURE_GOAL = 1.0
# A slow connection: 1.6 Mbit/s down, 150 ms latency.
SLOW_THROUGHPUT = 200 * 1000
SLOW_LATENCY = 150
SLOW_FIRST_PICTURE_GOAL = 15.0
WASM_GZIP_GOAL = 5 * 1000 * 1000


def aim(rally):
    """Where the paddle goes for the ball's next return: while the ball is in the court's
    right half, level with the height the return will be judged at; None while it stays
    where it is."""
    if rally.left > 300:
        height = return_height(rally)
        if height is not None:
            return level_with(height)
    return None


def kept_path(speeds, steps):
    """The ball's places, step by step, in a rally whose paddle goes where aim() says."""
    rally = Rally()
    rally.launch(speeds)
    path = [(rally.ball, rally.dx, rally.dy)]
    for _ in range(steps):
        target = aim(rally)
        if target is not None:
            rally.move_paddle(target)
        rally.tick()
        path.append((rally.ball, rally.dx, rally.dy))
    return path


class Tracker:
    """Follows a served ball along the rally it must fly if every return is made: the
    serve's speeds are those whose path holds every picture's place, in order."""

    # How many steps a picture may show past the last one's: the steps due in the time
    # between them at the timer's pace, and some more for the time a picture takes.
    LEAD = 1.3
    SPARE = 30

    def __init__(self, paths, tolerance=0):
        """paths: each serve's kept_path, by its speeds (worked out once, before any serve:
        it takes seconds, which a served ball does not wait); tolerance: how many logical
        pixels a picture's place may be off its step's, where the window is drawn at a
        scale that is not whole and its pixels fall between the screen's."""
        self.tolerance = tolerance
        self.paths = paths
        self.at = {speeds: 0 for speeds in SERVE_SPEEDS}

    def see(self, place, elapsed):
        """Takes in a picture's ball, taken elapsed seconds after the last one (or the
        serve); returns the step it shows, once one serve is left."""
        window = int(elapsed * PACE_GOAL * self.LEAD) + self.SPARE
        for speeds in list(self.at):
            path, n = self.paths[speeds], self.at[speeds]
            for k in range(n, min(n + window, len(path))):
                (x, y), _, _ = path[k]
                if abs(x - place[0]) <= self.tolerance and abs(y - place[1]) <= self.tolerance:
                    self.at[speeds] = k
                    break
            else:
                del self.at[speeds]
        if len(self.at) == 1:
            speeds, n = next(iter(self.at.items()))
            return speeds, n
        return None

    def state(self, speeds, n):
        (left, top), dx, dy = self.paths[speeds][n]
        return Rally(left=left, top=top, dx=dx, dy=dy, running=True)


def slope(xs, ys):
    mx, my = sum(xs) / len(xs), sum(ys) / len(ys)
    return sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sum((x - mx) ** 2 for x in xs)


# The pace's cases by name: the page's device pixel ratio, its size (None: the session's
# window) and whether it is shown as a phone shows it, and whether the window is maximised.
PHONE = {"ratio": 3, "viewport": (390, 844), "mobile": True, "maximised": False}
MAXIMISED = {"ratio": 1, "viewport": None, "mobile": False, "maximised": True}


def pace_case(name):
    """The case named on the command line: a ratio ("1.5"), "phone" or "maximised"."""
    if name == "phone":
        return dict(PHONE)
    if name == "maximised":
        return dict(MAXIMISED)
    return {"ratio": float(name), "viewport": None, "mobile": False, "maximised": False}


def case_title(name):
    if name == "phone":
        return "a phone (390 x 844, ratio 3)"
    if name == "maximised":
        return "the window maximised (ratio 1)"
    return "ratio %s" % name


@contextlib.contextmanager
def chromium_on(cores):
    """Within it, a Chromium started runs on these cores alone (all when None): it takes
    them from this process, which takes back its own afterwards."""
    own = os.sched_getaffinity(0)
    if cores:
        os.sched_setaffinity(0, cores)
    try:
        yield
    finally:
        os.sched_setaffinity(0, own)


# Counts the frames the page draws (Qt draws in the browser's animation frames), from the
# page's start.
FRAMES = """
(() => {
    window.zabroloFrames = 0;
    const request = window.requestAnimationFrame;
    window.requestAnimationFrame = function (callback) {
        return request.call(window, function (...args) {
            window.zabroloFrames++;
            return callback.apply(this, args);
        });
    };
})();
"""


def measure_pace(session, site, seconds, interval, case):
    """Steps a second over rallies played for seconds in all, each rally's steps counted by
    its pictures' places on its path; a picture every interval seconds once the serve's
    speeds are known (each picture costs the page some time). And the frames the page drew
    a second meanwhile, the ball's moves that the player sees."""
    page = session.new_page(case["ratio"])
    page.call("Page.addScriptToEvaluateOnNewDocument", source=FRAMES)
    game = WebGame(session, site, scale=case["ratio"], viewport=case["viewport"],
                   mobile=case["mobile"], page=page)
    if case["maximised"]:
        game.maximise()
    paths = {speeds: kept_path(speeds, int(seconds * 200)) for speeds in SERVE_SPEEDS}
    # The first pictures of a page come slowly.
    for _ in range(5):
        game.shot()
    rallies, misses = [], []
    deadline = time.monotonic() + 4 * seconds
    played = 0.0
    try:
        while played < seconds and time.monotonic() < deadline:
            served = time.monotonic()
            game.click(LANCER_BOX[0] + 10, LANCER_BOX[1] + 10)
            tracker = Tracker(paths, tolerance=0 if float(game.scale).is_integer() else 1)
            samples, aimed, last, seen_at, shot_at = [], None, None, served, served
            while played + (samples[-1][0] - samples[0][0] if samples else 0) < seconds and \
                    time.monotonic() < deadline:
                time.sleep(max(0.0, shot_at + interval - time.monotonic()))
                shot = game.shot()
                shot_at = shot.taken_at
                place = game.ball(shot)
                if place is None or place == last or (not samples and place == START_BALL):
                    continue
                if place[0] < MISS_LINE:
                    misses.append((len(samples), place))
                    break  # lost: serve again
                last = place
                seen = tracker.see(place, shot.taken_at - seen_at)
                seen_at = shot.taken_at
                if not tracker.at:
                    # A missed return, or a picture off the path: serve again, the rally
                    # uncounted (after a misread ball its last matches may be steps off).
                    misses.append((len(samples), place))
                    samples = []
                    break
                if seen is None:
                    continue
                speeds, n = seen
                samples.append((shot.taken_at, n, game.page.evaluate("window.zabroloFrames")))
                target = aim(tracker.state(speeds, n))
                if target is not None and target != aimed:
                    game.move(300, target)
                    aimed = target
            if len(samples) >= 10:
                rallies.append(samples)
                played += samples[-1][0] - samples[0][0]
    finally:
        game.close()
    steps = sum(s[-1][1] - s[0][1] for s in rallies)
    frames = sum(s[-1][2] - s[0][2] for s in rallies)
    spent = sum(s[-1][0] - s[0][0] for s in rallies)
    fits = [slope([t for t, _, _ in s], [n for _, n, _ in s]) for s in rallies if len(s) >= 10]
    return {"rallies": len(rallies), "steps": steps, "seconds": spent, "misses": misses,
            "steps_per_second": steps / spent if spent else 0.0,
            "frames_per_second": frames / spent if spent else 0.0,
            "per_rally": fits}


def page_picture(page):
    """A picture of the whole page, or None while the page has none to give."""
    try:
        data = page.call("Page.captureScreenshot", format="png")["data"]
    except RuntimeError:
        return None
    image = Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")
    return PpmShot(b"P6 %d %d 255\n" % image.size + image.tobytes())


def measure_first_picture(session, site, loads, slow=False):
    """Seconds from the navigation to the first picture of the court, for loads fresh
    loads (the server sends no file to be kept), on a slow network if slow."""
    times = []
    limit = 120 if slow else 30
    for _ in range(loads):
        page = session.new_page()
        try:
            url = session.serve(site).url
            if slow:
                page.throttle(SLOW_THROUGHPUT, latency=SLOW_LATENCY)
            started = time.monotonic()
            page.call("Page.navigate", url=url)
            def court_shown():
                # The court's middle: the client area lies 4 and 26 pixels into the canvas,
                # which the page keeps over the window's frame.
                corner = page.evaluate("""(() => {
                    const canvas = document.getElementById('screen');
                    const r = canvas && canvas.getBoundingClientRect();
                    return r ? [Math.round(r.x), Math.round(r.y)] : null;
                })()""")
                shot = corner and page_picture(page)
                return shot is not None and \
                    shot.pixel(corner[0] + 4 + 300, corner[1] + 26 + 200) == COURT

            while not court_shown():
                if time.monotonic() - started > limit:
                    raise AssertionError("no court within %d s" % limit)
            times.append(time.monotonic() - started)
        finally:
            page.close()
    return {"loads": times, "median": statistics.median(times)}


def measure_sizes(site):
    """Each file of the site by its path: its bytes, and its gzip and Brotli copies' (those
    beside it, else gzip's own at level 9)."""
    sizes = {}
    for folder, _, names in os.walk(site):
        for name in sorted(names):
            path = os.path.join(folder, name)
            if name.endswith((".br", ".gz")):
                continue
            with open(path, "rb") as f:
                data = f.read()
            size = {"raw": len(data), "gzip": len(gzip.compress(data, 9)), "br": 0}
            for kind, suffix in (("gzip", ".gz"), ("br", ".br")):
                if os.path.exists(path + suffix):
                    size[kind] = os.path.getsize(path + suffix)
            sizes[os.path.relpath(path, site)] = size
    return sizes


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--pace", default="1,2,3,phone,maximised",
                        help="the pace's cases, by comma: ratios, phone, maximised")
    parser.add_argument("--cores", default="0,1",
                        help="the cores Chromium runs on, by comma, or all")
    parser.add_argument("--play", type=float, default=25.0)
    parser.add_argument("--loads", type=int, default=5)
    parser.add_argument("--slow-loads", type=int, default=3,
                        help="loads on the slow network (0: none)")
    parser.add_argument("--interval", type=float, default=0.5,
                        help="seconds between two pictures of the rally")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--json")
    args = parser.parse_args()
    if args.play < 20:
        parser.error("--play is at least 20 seconds")
    try:
        cases = {name: pace_case(name) for name in args.pace.split(",") if name}
        cores = None if args.cores == "all" else {int(c) for c in args.cores.split(",")}
    except ValueError as error:
        parser.error(str(error))

    pace = {}
    for name, case in cases.items():
        with chromium_on(cores):
            session = WebSession(1280, 1024)
        with session:
            pace[name] = measure_pace(session, args.site, args.play, args.interval, case)
    with WebSession(1280, 1024) as session:
        first = (measure_first_picture(session, args.site, args.loads) if args.loads
                 else None)
        slow = (measure_first_picture(session, args.site, args.slow_loads, slow=True)
                if args.slow_loads else None)
    sizes = measure_sizes(args.site)

    goals = []
    where = "Chromium on cores %s" % args.cores if cores else "Chromium on every core"
    for name, measured in pace.items():
        rate = measured["steps_per_second"]
        goals.append(("pace, %s: %.1f steps a second over %.1f s of play (%d rallies, %d "
                      "steps, %.1f frames a second drawn, a picture every %.2f s; %s)" % (
                          case_title(name), rate, measured["seconds"], measured["rallies"],
                          measured["steps"], measured["frames_per_second"], args.interval,
                          where),
                      abs(rate - PACE_GOAL) <= PACE_GOAL * PACE_TOLERANCE and
                      measured["seconds"] >= 20))
    if first:
        goals.append(("first picture: %.2f s after the navigation (median of %d; %s)" % (
            first["median"], len(first["loads"]), ", ".join("%.2f" % t for t in first["loads"])),
            first["median"] <= FIRST_PICTURE_GOAL))
    if slow:
        goals.append(("first picture at %.1f Mbit/s, %d ms latency, Brotli: %.2f s after the "
                      "navigation (median of %d; %s)" % (
                          SLOW_THROUGHPUT * 8 / 1e6, SLOW_LATENCY, slow["median"],
                          len(slow["loads"]), ", ".join("%.2f" % t for t in slow["loads"])),
                      slow["median"] <= SLOW_FIRST_PICTURE_GOAL))
    [wasm] = [size for name, size in sizes.items() if name.endswith(".wasm")] or [
        {"raw": 0, "gzip": 0, "br": 0}]
    goals.append(("the program's .wasm: %.2f MB, %.2f MB gzipped, %.2f MB Brotli" % (
        wasm["raw"] / 1e6, wasm["gzip"] / 1e6, wasm["br"] / 1e6),
        0 < wasm["gzip"] <= WASM_GZIP_GOAL))
    totals = {kind: sum(s[kind] for s in sizes.values()) for kind in ("raw", "gzip", "br")}
    for name, size in sorted(sizes.items()):
        print("  %-32s %10d bytes, %10d gzip, %10d Brotli" % (name, size["raw"], size["gzip"],
                                                              size["br"]))
    print("  %-32s %10d bytes, %10d gzip, %10d Brotli" % ("the site", totals["raw"],
                                                          totals["gzip"], totals["br"]))
    failed = False
    for text, met in goals:
        print("%s  %s" % ("PASS" if met else "FAIL", text))
        failed = failed or not met
    if args.json:
        with open(args.json, "w") as f:
            json.dump({"pace": pace, "first_picture": first, "slow_first_picture": slow,
                       "sizes": sizes}, f, indent=1)
    return 1 if failed and args.check else 0


if __name__ == "__main__":
    sys.exit(main())
