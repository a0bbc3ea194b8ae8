#!/usr/bin/env python3
"""Measures zabrolo against the floor program, side by side, under an X server of
its own, and prints every figure with its target.

Both programs are run alternately, several rounds each, by playwatch, which
starts the program, times it to its window being mapped, watches what it draws
through the X server, keeps the rally in play by moving the pointer and reads
its CPU time and peak memory. Ratios are taken between the medians of the rounds.

    bench/run.py [--build DIR] [--rounds N] [--play SECONDS] [--check] [--quick]

The floor is run twice over: bare, as the least program that moves the same
pictures, and with the game's four texts in the game's fonts ("floor+text"),
which puts the font database and the font files on both sides. --check exits
with 1 when, against the floor with text, start-up (to the first frame drawn),
peak memory or CPU per second of play misses its ratio; the tick figures are
printed but never decide the exit status.
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

PERIOD_MS = 10.0
BALL = 20 * 20
PADDLE = 5 * 40
# The court, in the window's coordinates, and the point of "Lancer".
COURT = (0, 0, 609, 400)
LANCER = (53, 428)

TARGET_STARTUP = 1.2
TARGET_RSS = 1.15
TARGET_CPU = 1.15
TARGET_TICK_NS = 5.0


class XServer:
    """Xvfb on a display number of its own choosing."""

    def __init__(self, workdir):
        self.read_fd, write_fd = os.pipe()
        self.log = open(os.path.join(workdir, "xvfb.log"), "w")
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=self.log, stderr=self.log)
        os.close(write_fd)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline or self.proc.poll() is not None:
                raise RuntimeError("Xvfb did not start; see " + self.log.name)
            chunk = os.read(self.read_fd, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start; see " + self.log.name)
            number += chunk
        self.display = ":" + number.decode().strip()

    def close(self):
        self.proc.terminate()
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        os.close(self.read_fd)
        self.log.close()


def watch(tools, env, workdir, name, program, play, follow=True, click=None):
    out = os.path.join(workdir, name + ".json")
    cmd = [tools["playwatch"], "--out", out, "--play", str(play),
           "--court", ",".join(map(str, COURT))]
    if follow:
        cmd.append("--follow")
    if click:
        cmd += ["--click", "%d,%d" % click]
    cmd += ["--"] + program
    subprocess.run(cmd, env=env, check=True, stdout=subprocess.DEVNULL,
                   stderr=open(os.path.join(workdir, name + ".log"), "w"))
    with open(out) as f:
        return json.load(f)


def basic_figures(run):
    return {
        "startup_ms": run["startup_ns"] / 1e6,
        "first_frame_ms": run["first_frame_ns"] / 1e6,
        "rss_kb": run["vmhwm_kb"],
        "cpu_ms_per_s": run["cpu_play_ns"] / 1e6
        / ((run["play_end_ns"] - run["cpu_from_ns"]) / 1e9),
    }


def flushes(damage, gap_ns=800_000):
    """Groups damage rectangles into repaints: a pause of more than gap_ns
    separates two flushes of the program's backing store."""
    groups = []
    for d in damage:
        if groups and d[0] - groups[-1][-1][0] <= gap_ns:
            groups[-1].append(d)
        else:
            groups.append([d])
    return groups


def ball_box(flush):
    """The bounding box of what a flush repainted in the court right of the
    paddle's column: the ball's old and new boxes."""
    cx, cy, cw, ch = COURT
    x0 = y0 = 1 << 30
    x1 = y1 = -(1 << 30)
    for _, x, y, w, h, _ in flush:
        a, b = max(x, cx + 5), max(y, cy)
        c, d = min(x + w, cx + cw), min(y + h, cy + ch)
        if a < c and b < d:
            x0, y0, x1, y1 = min(x0, a), min(y0, b), max(x1, c), max(y1, d)
    if x0 >= x1 or (x1 - x0) * (y1 - y0) > cw * ch // 4:
        return None
    return (x0, y0, x1, y1)


def area(flush):
    return sum(d[3] * d[4] for d in flush)


def tick_figures(run):
    """Tick times and steps from the ball's repaints during play.

    The ball moves |DeltaX| across and |DeltaY| down each step, so the box that
    one repaint covers is 20 + k|DeltaX| wide and 20 + k|DeltaY| high for k steps.
    A rally runs from a serve (a click) or, with no clicks, from the start of play.
    """
    start, end = run["play_start_ns"], run["play_end_ns"]
    damage = [d for d in run["damage"] if start <= d[0] <= end]
    cuts = sorted(run["clicks_ns"]) or [start]
    groups = flushes(damage)
    rallies = []
    for i, cut in enumerate(cuts):
        stop = cuts[i + 1] if i + 1 < len(cuts) else end + 1
        part = [g for g in groups if cut <= g[0][0] < stop]
        balls = [(g, ball_box(g)) for g in part]
        balls = [(g, b) for g, b in balls if b]
        if run["clicks_ns"]:
            balls = balls[1:]  # the serve: the ball jumps to the serve point
        if len(balls) >= 3:
            rallies.append((part, balls))
    intervals, lateness_spread, lost, merged, steps, pixels, largest = [], [], 0, 0, 0, 0, 0
    first_t = last_t = None
    total_span = 0
    for part, balls in rallies:
        inside_x = lambda b: b[0] > COURT[0] + 5 and b[2] < COURT[0] + COURT[2]
        inside_y = lambda b: b[1] > COURT[1] and b[3] < COURT[1] + COURT[3]
        dx = statistics.mode(b[2] - b[0] - 20 for _, b in balls if inside_x(b)) or 1
        dy = statistics.mode(b[3] - b[1] - 20 for _, b in balls if inside_y(b)) or 1
        # On a busy machine one repaint can reach the X server in two bursts; the
        # second is part of the same step when both fit in one step's box.
        joined = []
        for g, b in balls:
            if joined and g[0][0] - joined[-1][0][-1][0] < 1_500_000:
                pg, pb = joined[-1]
                u = (min(pb[0], b[0]), min(pb[1], b[1]), max(pb[2], b[2]), max(pb[3], b[3]))
                if u[2] - u[0] <= 20 + dx and u[3] - u[1] <= 20 + dy:
                    joined[-1] = (pg + g, u)
                    continue
            joined.append((g, b))
        balls = joined
        n = 0
        times, counts = [], []
        for j, (g, b) in enumerate(balls):
            k = 1
            if j:
                # A box cut by the court's edges says nothing of its size on that axis.
                if inside_x(b):
                    k = max(k, round((b[2] - b[0] - 20) / dx))
                if inside_y(b):
                    k = max(k, round((b[3] - b[1] - 20) / dy))
                merged += k > 1
                intervals.append((g[0][0] - times[-1]) / 1e6 / k)
                n += k
            times.append(g[0][0])
            counts.append(n)
        span = times[-1] - times[0]
        total_span += span
        lost += max(0, round(span / 1e6 / PERIOD_MS) - n)
        steps += n
        late = [t - times[0] - c * PERIOD_MS * 1e6 for t, c in zip(times, counts)]
        head, tail = late[:20], late[-20:]
        lateness_spread.append((statistics.median(tail) - statistics.median(head)) / 1e6)
        # Everything drawn from just after the first tick's repaint to the end of
        # the last one's: the ball, the paddle following it and the score box.
        t_first, t_last = balls[0][0][-1][0], balls[-1][0][-1][0]
        for g in part:
            if t_first < g[0][0] <= t_last:
                pixels += area(g)
                largest = max(largest, area(g))
    if not steps:
        return None
    ordered = sorted(intervals)

    def pct(p):
        return ordered[min(len(ordered) - 1, int(p / 100 * len(ordered)))]

    return {
        "rallies": len(rallies),
        "steps": steps,
        "mean_ms": total_span / 1e6 / steps,
        "p50_ms": pct(50),
        "p99_ms": pct(99),
        "max_ms": ordered[-1],
        "lost": lost,
        "merged": merged,
        "drift_ms": max(lateness_spread, key=abs),
        "pixels_per_tick": pixels / steps,
        "largest_repaint": largest,
    }


def rally_bench(tools, quick):
    cmd = [tools["rally_bench"], "--benchmark_format=json",
           "--benchmark_min_time=%s" % ("0.1" if quick else "0.5"),
           "--benchmark_repetitions=%d" % (3 if quick else 5)]
    result = json.loads(subprocess.run(cmd, check=True, capture_output=True, text=True).stdout)
    figures = {}
    for b in result["benchmarks"]:
        if b.get("aggregate_name") == "median":
            figures[b["run_name"]] = b["real_time"]
    return figures


def median_of(runs, key):
    return statistics.median(r[key] for r in runs)


def pooled_ticks(runs):
    ticks = [t for t in (tick_figures(r) for r in runs) if t]
    if not ticks:
        return None
    steps = sum(t["steps"] for t in ticks)
    return {
        "rallies": sum(t["rallies"] for t in ticks),
        "steps": steps,
        "mean_ms": sum(t["mean_ms"] * t["steps"] for t in ticks) / steps,
        "p50_ms": statistics.median(t["p50_ms"] for t in ticks),
        "p99_ms": max(t["p99_ms"] for t in ticks),
        "max_ms": max(t["max_ms"] for t in ticks),
        "lost": sum(t["lost"] for t in ticks),
        "merged": sum(t["merged"] for t in ticks),
        "drift_ms": max((t["drift_ms"] for t in ticks), key=abs),
        "pixels_per_tick": sum(t["pixels_per_tick"] * t["steps"] for t in ticks) / steps,
        "largest_repaint": max(t["largest_repaint"] for t in ticks),
    }


def verdict(ok):
    return "PASS" if ok else "FAIL"


def report(z_runs, f_runs, t_runs, bench, rounds, play):
    """Prints the table; returns (verdicts against the floor, verdicts of the check
    against the floor with text)."""
    rows = []
    gates = {"floor": [], "text": []}

    def row(name, z, f, ratio, target, ok, t="", t_ratio="", t_ok=None):
        rows.append((name, z, f, ratio, target, verdict(ok) if ok is not None else "", t, t_ratio,
                     verdict(t_ok) if t_ok is not None else ""))

    def ratio_row(name, key, fmt, target, gate_floor, gate_text):
        z, f, t = (median_of(runs, key) for runs in (z_runs, f_runs, t_runs))
        r, rt = z / f, z / t
        ok, t_ok = r <= target, rt <= target
        if gate_floor:
            gates["floor"].append(ok)
        if gate_text:
            gates["text"].append(t_ok)
        row(name, fmt % z, fmt % f, "%.2f" % r, "<= %.2f x floor" % target,
            ok if gate_floor else None, fmt % t, "%.2f" % rt, t_ok if gate_text else None)

    ratio_row("start to window mapped (ms)", "startup_ms", "%.1f", TARGET_STARTUP, True, False)
    ratio_row("start to first frame (ms)", "first_frame_ms", "%.1f", TARGET_STARTUP, False, True)
    ratio_row("peak RSS (KiB)", "rss_kb", "%.0f", TARGET_RSS, True, True)
    ratio_row("CPU per second of play (ms/s)", "cpu_ms_per_s", "%.2f", TARGET_CPU, True, True)

    zt, ft = pooled_ticks(z_runs), pooled_ticks(f_runs)
    if zt:
        fv = (lambda key, fmt: fmt % ft[key]) if ft else (lambda key, fmt: "-")
        mean_ok = abs(zt["mean_ms"] - PERIOD_MS) <= 0.005 * PERIOD_MS
        row("tick period mean (ms)", "%.3f" % zt["mean_ms"], fv("mean_ms", "%.3f"), "",
            "10 +- 0.05", mean_ok)
        row("tick period p50 (ms)", "%.3f" % zt["p50_ms"], fv("p50_ms", "%.3f"), "", "", None)
        row("tick period p99 (ms)", "%.3f" % zt["p99_ms"], fv("p99_ms", "%.3f"), "", "<= 11",
            zt["p99_ms"] <= 11.0)
        row("tick period max (ms)", "%.3f" % zt["max_ms"], fv("max_ms", "%.3f"), "", "", None)
        row("ticks lost (of steps seen)", "%d of %d" % (zt["lost"], zt["steps"]),
            (fv("lost", "%d") + " of " + fv("steps", "%d")) if ft else "-", "", "0",
            zt["lost"] == 0)
        row("steps drawn two at once", "%d" % zt["merged"], fv("merged", "%d"), "", "", None)
        row("drift over a rally (ms)", "%+.2f" % zt["drift_ms"], fv("drift_ms", "%+.2f"), "",
            "|d| < 1", abs(zt["drift_ms"]) < 1.0)
        limit = 2 * (BALL + PADDLE)
        row("pixels repainted per tick", "%.0f" % zt["pixels_per_tick"],
            fv("pixels_per_tick", "%.0f"), "", "<= %d" % limit, zt["pixels_per_tick"] <= limit)
        court = COURT[2] * COURT[3]
        row("largest repaint in play (px)", "%d" % zt["largest_repaint"],
            fv("largest_repaint", "%d"), "", "< %d (court)" % court,
            zt["largest_repaint"] < court)
        row("serves (1 a round: no ball lost)", "%d" % zt["rallies"], "", "", "", None)
    else:
        row("ticks", "none seen", "", "", "", False)
    for name, ns in sorted(bench.items()):
        is_tick = name == "BM_Tick"
        row("%s (ns per call)" % name, "%.2f" % ns, "", "",
            "<= %.0f" % TARGET_TICK_NS if is_tick else "", ns <= TARGET_TICK_NS if is_tick else None)

    print("zabrolo against the floor: %d rounds each, alternated, %.0f s of play each"
          % (rounds, play))
    head = ("figure", "zabrolo", "floor", "ratio", "target", "", "floor+text", "ratio", "check")
    widths = [max(len(str(r[i])) for r in rows + [head]) for i in range(len(head))]
    line = lambda r: "  ".join(str(c).ljust(w) for c, w in zip(r, widths)).rstrip()
    print(line(head))
    print("  ".join("-" * w for w in widths))
    for r in rows:
        print(line(r))
    return all(gates["floor"]), all(gates["text"])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(os.path.dirname(here), "build"))
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--play", type=float, default=10.0)
    parser.add_argument("--quick", action="store_true", help="5 rounds of 3 s, short benchmark")
    parser.add_argument("--check", action="store_true",
                        help="exit 1 when start-up (to the first frame), memory or CPU per "
                             "second of play misses its ratio to the floor with text")
    parser.add_argument("--no-rally-bench", action="store_true")
    parser.add_argument("--keep", action="store_true", help="keep the raw records")
    args = parser.parse_args()
    if args.quick:
        args.rounds, args.play = 5, 3.0

    tools = {
        "zabrolo": os.path.join(args.build, "ui", "zabrolo"),
        "floor": os.path.join(args.build, "bench", "floor"),
        "playwatch": os.path.join(args.build, "bench", "playwatch"),
        "rally_bench": os.path.join(args.build, "bench", "rally_bench"),
    }
    for name, path in tools.items():
        if not os.access(path, os.X_OK):
            sys.exit("missing %s: build first (scripts/build.sh)" % path)

    bench = {} if args.no_rally_bench else rally_bench(tools, args.quick)

    workdir = tempfile.mkdtemp(prefix="zabrolo-bench-")
    env = dict(os.environ)
    for var in ("WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_STYLE_OVERRIDE"):
        env.pop(var, None)
    env["QT_QPA_PLATFORM"] = "xcb"
    env["XDG_RUNTIME_DIR"] = workdir
    os.chmod(workdir, 0o700)
    server = XServer(workdir)
    env["DISPLAY"] = server.display
    try:
        programs = [("zabrolo", [tools["zabrolo"]], LANCER), ("floor", [tools["floor"]], None),
                    ("text", [tools["floor"], "--text"], None)]
        # One round of each first, unrecorded, so that both start with warm caches.
        for name, path, click in programs:
            watch(tools, env, workdir, "warm-" + name, path, 1.0, click=click)
        runs = {"zabrolo": [], "floor": [], "text": []}
        for i in range(args.rounds):
            for name, path, click in (programs if i % 2 == 0 else programs[::-1]):
                raw = watch(tools, env, workdir, "%s-%d" % (name, i), path, args.play,
                            click=click)
                figures = basic_figures(raw)
                figures.update(raw)
                runs[name].append(figures)
        floor_ok, text_ok = report(runs["zabrolo"], runs["floor"], runs["text"], bench,
                                   args.rounds, args.play)
    finally:
        server.close()
        if args.keep:
            print("raw records in", workdir)
        else:
            shutil.rmtree(workdir, ignore_errors=True)
    if args.check:
        if not text_ok:
            print("FAIL: against the floor with text, start-up, memory or CPU per second of "
                  "play is above its ratio")
            sys.exit(1)
        print("PASS: start-up, memory and CPU per second of play are within their ratios "
              "of the floor with text")


if __name__ == "__main__":
    main()
