#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""Measures zabrolo against a minimal Qt program and a plain X client, side by side,
under an X server of the test harness, and prints every goal with PASS or FAIL.

    PYTHONPATH=. bench/run.py [--build DIR] [--rounds N] [--play SECONDS]
                                  [--idle SECONDS] [--quick] [--check] [--json FILE]
                                  [--variant VAR=VALUE ...]

The programs, run alternately, several rounds each, in a changing order:

  zabrolo     the game;
  floor+text  the minimal Qt Widgets program that moves the same pictures and shows the
              game's four texts in the game's fonts (bench/floor --text);
  floor       the same without the texts (bench/floor);
  limit       a plain X client on xcb alone doing the same visible work (bench/limit.c).

playwatch starts each one, times it to its window being mapped and to its first frame,
counts its context switches while it sits idle, clicks where "Lancer" is (the floor and
the limit start on any click), keeps the rally in play by moving the pointer as a mouse
would, times each move to the arrival of the paddle's new picture, and reads the CPU time
of the program and of the X server over the play. Ratios are taken between the medians
of the rounds; tick periods and latencies are pooled over the rounds.

--check exits with 1 when a goal is missed.
"""

import argparse
import collections
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

from harness.x11 import XSession
from harness.rules import BALL_SIZE, PADDLE_SIZE

PERIOD_MS = 10.0
BALL = BALL_SIZE * BALL_SIZE
PADDLE = PADDLE_SIZE[0] * PADDLE_SIZE[1]
# The court, in the window's coordinates, and the point of "Lancer".
COURT = (0, 0, 609, 400)
LANCER = (53, 428)

GOAL_CPU_VS_LIMIT = 2.0
GOAL_LATENCY_P50_VS_LIMIT = 2.0
GOAL_LATENCY_P99_MS = 2.0
GOAL_START_VS_QT = 1.05
GOAL_RSS_VS_QT = 1.05
GOAL_IDLE_SWITCHES = 0
GOAL_TICK_MEAN_MS = 0.05
GOAL_TICK_P99_MS = 11.0
GOAL_DRIFT_MS = 1.0
GOAL_PIXELS_PER_TICK = 2 * (BALL + PADDLE)
GOAL_TICK_NS = 5.0

Program = collections.namedtuple("Program", "key label command env")

# One rectangle that the program drew into its window, as the X server reported it.
Damage = collections.namedtuple("Damage", "t x y w h server_t")
Box = collections.namedtuple("Box", "x0 y0 x1 y1")
# A flush of the ball (the damage of one repaint) and the box it covered.
BallRepaint = collections.namedtuple("BallRepaint", "flush box")
# The repaints from one serve to the next, and those of the ball among them.
Rally = collections.namedtuple("Rally", "flushes balls")
# The ball's step per tick, across and down.
Step = collections.namedtuple("Step", "dx dy")
# When each of a rally's ball repaints arrived and how many steps it had come by then.
Pace = collections.namedtuple("Pace", "times counts intervals merged")
Ticks = collections.namedtuple(
    "Ticks", "rallies steps span_ns intervals lost merged drift_ms pixels largest")
RunFigures = collections.namedtuple(
    "RunFigures", "startup_ms first_frame_ms rss_kb cpu_ms_per_s server_ms_per_s "
    "idle_switches idle_s latencies_ms unanswered ticks")


def programs(build, variants):
    """The programs, and the game once more for each setting to try (VAR=VALUE)."""
    floor = os.path.join(build, "bench", "floor")
    game = [os.path.join(build, "ui", "zabrolo")]
    return [
        Program("zabrolo", "zabrolo", game, {}),
        Program("text", "floor+text", [floor, "--text"], {}),
        Program("limit", "limit", [os.path.join(build, "bench", "limit")], {}),
        Program("floor", "floor", [floor], {}),
    ] + [Program(v, "zabrolo " + v, game, dict([v.split("=", 1)])) for v in variants]


def watch(playwatch, session, workdir, name, program, play, idle, seed):
    out = os.path.join(workdir, name + ".json")
    cmd = [playwatch, "--out", out, "--play", str(play), "--court", ",".join(map(str, COURT)),
           "--follow", "--click", "%d,%d" % LANCER, "--server-pid", str(session.xvfb.pid),
           "--idle", str(idle), "--seed", str(seed), "--"] + program.command
    with open(os.path.join(workdir, name + ".log"), "w") as log:
        subprocess.run(cmd, env=dict(session.env, **program.env), check=True,
                       stdout=subprocess.DEVNULL, stderr=log)
    with open(out) as f:
        return json.load(f)


def play_damage(run):
    start, end = run["play_start_ns"], run["play_end_ns"]
    return [Damage(*d) for d in run["damage"] if start <= d[0] <= end]


def flushes(damage, gap_ns=800_000):
    """Groups damage rectangles into repaints: a pause of more than gap_ns separates
    two flushes of the program's picture."""
    groups = []
    for d in damage:
        if groups and d.t - groups[-1][-1].t <= gap_ns:
            groups[-1].append(d)
        else:
            groups.append([d])
    return groups


def ball_box(flush):
    """The bounding box of what a flush repainted in the court right of the paddle's
    column: the ball's old and new boxes; None when it is no ball's repaint."""
    cx, cy, cw, ch = COURT
    x0 = y0 = 1 << 30
    x1 = y1 = -(1 << 30)
    for d in flush:
        a, b = max(d.x, cx + 5), max(d.y, cy)
        c, e = min(d.x + d.w, cx + cw), min(d.y + d.h, cy + ch)
        if a < c and b < e:
            x0, y0, x1, y1 = min(x0, a), min(y0, b), max(x1, c), max(y1, e)
    if x0 >= x1 or (x1 - x0) * (y1 - y0) > cw * ch // 4:
        return None
    return Box(x0, y0, x1, y1)


def area(flush):
    return sum(d.w * d.h for d in flush)


def inside_x(box):
    return box.x0 > COURT[0] + PADDLE_SIZE[0] and box.x1 < COURT[0] + COURT[2]


def inside_y(box):
    return box.y0 > COURT[1] and box.y1 < COURT[1] + COURT[3]


def rallies_of(run):
    """The rallies of a run: from each serve (a click) to the next, or from the start
    of play with no clicks; the serve's own repaint (the ball jumps to the serve point)
    is left out."""
    groups = flushes(play_damage(run))
    cuts = sorted(run["clicks_ns"]) or [run["play_start_ns"]]
    rallies = []
    for i, cut in enumerate(cuts):
        stop = cuts[i + 1] if i + 1 < len(cuts) else run["play_end_ns"] + 1
        part = [g for g in groups if cut <= g[0].t < stop]
        balls = [BallRepaint(g, b) for g, b in ((g, ball_box(g)) for g in part) if b]
        if run["clicks_ns"]:
            balls = balls[1:]
        if len(balls) >= 3:
            rallies.append(Rally(part, balls))
    return rallies


def ball_step(balls):
    """The ball moves |DeltaX| across and |DeltaY| down each step, so one step's
    repaint covers a box 20 + |DeltaX| wide and 20 + |DeltaY| high."""
    dx = statistics.mode(b.box.x1 - b.box.x0 - BALL_SIZE for b in balls if inside_x(b.box)) or 1
    dy = statistics.mode(b.box.y1 - b.box.y0 - BALL_SIZE for b in balls if inside_y(b.box)) or 1
    return Step(dx, dy)


def join_split(balls, step):
    """On a busy machine one repaint can reach the X server in two bursts, up to several
    milliseconds apart when the server is held up between them. A step shows the ball's
    old and new boxes; a bare 20 x 20 box is half of one. Two bursts are one step when
    both fit in one step's box and the first is bare, or the second came within a third
    of a period and is no bare box inside the first (that is the next step's erasing of
    the ball the first one drew)."""

    def bare(box):
        return box.x1 - box.x0 == BALL_SIZE and box.y1 - box.y0 == BALL_SIZE

    def inside(box, outer):
        return (outer.x0 <= box.x0 and box.x1 <= outer.x1 and outer.y0 <= box.y0
                and box.y1 <= outer.y1)

    joined = []
    for ball in balls:
        if joined:
            last = joined[-1]
            gap = ball.flush[0].t - last.flush[-1].t
            u = Box(min(last.box.x0, ball.box.x0), min(last.box.y0, ball.box.y0),
                    max(last.box.x1, ball.box.x1), max(last.box.y1, ball.box.y1))
            fits = u.x1 - u.x0 <= BALL_SIZE + step.dx and u.y1 - u.y0 <= BALL_SIZE + step.dy
            soon = gap < PERIOD_MS * 1e6 / 3 and not (bare(ball.box) and inside(ball.box, last.box))
            if fits and gap < PERIOD_MS * 1e6 and (bare(last.box) or soon):
                joined[-1] = BallRepaint(last.flush + ball.flush, u)
                continue
        joined.append(ball)
    return joined


def pace(balls, step):
    """Steps seen in each repaint (k steps draw a box 20 + k|DeltaX| wide) and the
    period of each: the time since the last repaint over the steps it covers."""
    times, counts, intervals, merged, n = [], [], [], 0, 0
    for j, ball in enumerate(balls):
        if j:
            k = 1
            # A box cut by the court's edges says nothing of its size on that axis.
            if inside_x(ball.box):
                k = max(k, round((ball.box.x1 - ball.box.x0 - BALL_SIZE) / step.dx))
            if inside_y(ball.box):
                k = max(k, round((ball.box.y1 - ball.box.y0 - BALL_SIZE) / step.dy))
            merged += k > 1
            intervals.append((ball.flush[0].t - times[-1]) / 1e6 / k)
            n += k
        times.append(ball.flush[0].t)
        counts.append(n)
    return Pace(times, counts, intervals, merged)


def drift_ms(p):
    """How much later the rally's last ticks come than its first ones, against the
    times they fell due (start + n periods)."""
    late = [t - p.times[0] - c * PERIOD_MS * 1e6 for t, c in zip(p.times, p.counts)]
    return (statistics.median(late[-20:]) - statistics.median(late[:20])) / 1e6


def repainted(rally):
    """Everything drawn from just after the first tick's repaint to the end of the last
    one's: the ball, the paddle following it and the score box."""
    first, last = rally.balls[0].flush[-1].t, rally.balls[-1].flush[-1].t
    areas = [area(g) for g in rally.flushes if first < g[0].t <= last]
    return sum(areas), max(areas, default=0)


def tick_figures(run):
    """Tick times and steps from the ball's repaints during play; None if none."""
    rallies = rallies_of(run)
    steps = span = lost = merged = pixels = largest = 0
    intervals, drifts = [], []
    for rally in rallies:
        step = ball_step(rally.balls)
        rally = rally._replace(balls=join_split(rally.balls, step))
        p = pace(rally.balls, step)
        n = p.counts[-1]
        rally_span = p.times[-1] - p.times[0]
        steps += n
        span += rally_span
        lost += max(0, round(rally_span / 1e6 / PERIOD_MS) - n)
        merged += p.merged
        intervals += p.intervals
        drifts.append(drift_ms(p))
        area_sum, area_max = repainted(rally)
        pixels += area_sum
        largest = max(largest, area_max)
    if not steps:
        return None
    return Ticks(len(rallies), steps, span, intervals, lost, merged, max(drifts, key=abs),
                 pixels, largest)


def latencies_ms(run):
    """Pointer-to-paddle latency of each move made after the warm-up, and how many
    such moves brought no picture of the paddle."""
    moves = [m for m in run["paddle_moves"] if m[0] >= run["cpu_from_ns"]]
    return [m[2] / 1e6 for m in moves if m[2] >= 0], sum(1 for m in moves if m[2] < 0)


def run_figures(run):
    seconds = (run["play_end_ns"] - run["cpu_from_ns"]) / 1e9
    latencies, unanswered = latencies_ms(run)
    return RunFigures(
        startup_ms=run["startup_ns"] / 1e6,
        first_frame_ms=run["first_frame_ns"] / 1e6,
        rss_kb=run["vmhwm_kb"],
        cpu_ms_per_s=run["cpu_play_ns"] / 1e6 / seconds,
        server_ms_per_s=run["server_cpu_play_ns"] / 1e6 / seconds,
        idle_switches=run["idle_switches"] if run["idle_ns"] else None,
        idle_s=run["idle_ns"] / 1e9,
        latencies_ms=latencies,
        unanswered=unanswered,
        ticks=tick_figures(run))


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(p / 100 * len(ordered)))] if ordered else None


Summary = collections.namedtuple(
    "Summary", "startup_ms first_frame_ms rss_kb cpu_ms_per_s server_ms_per_s total_ms_per_s "
    "idle_switches idle_s latency_p50 latency_p99 latency_n unanswered latencies intervals "
    "tick_mean tick_p50 tick_p99 tick_max steps lost merged drift_ms pixels_per_tick largest "
    "rallies")


def summarise(runs):
    """Medians over the rounds; tick periods and latencies pooled."""
    med = lambda key: statistics.median(getattr(r, key) for r in runs)
    idle = [r.idle_switches for r in runs if r.idle_switches is not None]
    latencies = [v for r in runs for v in r.latencies_ms]
    ticks = [r.ticks for r in runs if r.ticks]
    intervals = [v for t in ticks for v in t.intervals]
    steps = sum(t.steps for t in ticks)
    return Summary(
        startup_ms=med("startup_ms"), first_frame_ms=med("first_frame_ms"), rss_kb=med("rss_kb"),
        cpu_ms_per_s=med("cpu_ms_per_s"), server_ms_per_s=med("server_ms_per_s"),
        total_ms_per_s=statistics.median(r.cpu_ms_per_s + r.server_ms_per_s for r in runs),
        idle_switches=max(idle) if idle else None,
        idle_s=min((r.idle_s for r in runs if r.idle_switches is not None), default=0),
        latency_p50=percentile(latencies, 50), latency_p99=percentile(latencies, 99),
        latency_n=len(latencies), unanswered=sum(r.unanswered for r in runs),
        latencies=latencies, intervals=intervals,
        tick_mean=sum(t.span_ns for t in ticks) / 1e6 / steps if steps else None,
        tick_p50=percentile(intervals, 50), tick_p99=percentile(intervals, 99),
        tick_max=max(intervals, default=None), steps=steps,
        lost=sum(t.lost for t in ticks), merged=sum(t.merged for t in ticks),
        drift_ms=max((t.drift_ms for t in ticks), key=abs, default=None),
        pixels_per_tick=sum(t.pixels for t in ticks) / steps if steps else None,
        largest=max((t.largest for t in ticks), default=None),
        rallies=sum(t.rallies for t in ticks))


def rally_bench(path, quick):
    cmd = [path, "--benchmark_format=json",
           "--benchmark_min_time=%s" % ("0.1" if quick else "0.5"),
           "--benchmark_repetitions=%d" % (3 if quick else 5)]
    result = json.loads(subprocess.run(cmd, check=True, capture_output=True, text=True).stdout)
    return {b["run_name"]: b["real_time"] for b in result["benchmarks"]
            if b.get("aggregate_name") == "median"}


def fmt(value, form):
    return "-" if value is None else form % value


def report(progs, summaries, bench, rounds, play, load):
    """Prints the figures of each program and the goals; returns the goals' verdicts."""
    z, q, x = (summaries[k] for k in ("zabrolo", "text", "limit"))
    columns = [summaries[p.key] for p in progs]
    rows, goals = [], []

    def row(name, key, form):
        rows.append((name,) + tuple(fmt(getattr(s, key), form) for s in columns))

    row("start to window mapped (ms)", "startup_ms", "%.1f")
    row("start to first frame (ms)", "first_frame_ms", "%.1f")
    row("peak RSS (KiB)", "rss_kb", "%.0f")
    row("CPU per second of play, program (ms/s)", "cpu_ms_per_s", "%.2f")
    row("CPU per second of play, X server (ms/s)", "server_ms_per_s", "%.2f")
    row("CPU per second of play, both (ms/s)", "total_ms_per_s", "%.2f")
    row("pointer-to-paddle latency p50 (ms)", "latency_p50", "%.3f")
    row("pointer-to-paddle latency p99 (ms)", "latency_p99", "%.3f")
    row("paddle moves timed (unanswered)", "latency_n", "%d")
    rows[-1] = rows[-1][:1] + tuple("%s (%d)" % (c, s.unanswered)
                                    for c, s in zip(rows[-1][1:], columns))
    row("context switches while idle", "idle_switches", "%d")
    row("tick period mean (ms)", "tick_mean", "%.3f")
    row("tick period p50 (ms)", "tick_p50", "%.3f")
    row("tick period p99 (ms)", "tick_p99", "%.3f")
    row("tick period max (ms)", "tick_max", "%.3f")
    row("ticks lost", "lost", "%d")
    row("steps seen", "steps", "%d")
    row("steps drawn two at once", "merged", "%d")
    row("drift over a rally (ms)", "drift_ms", "%+.2f")
    row("pixels repainted per tick", "pixels_per_tick", "%.0f")
    row("largest repaint in play (px)", "largest", "%d")
    row("serves", "rallies", "%d")

    def goal(name, ok, figures):
        goals.append(bool(ok))
        print("%s  %s: %s" % ("PASS" if ok else "FAIL", name, figures))

    print("zabrolo, the minimal Qt program (floor+text), the plain X client (limit) and the "
          "floor: %d rounds each, alternated, %.0f s of play each; load %s" % (rounds, play, load))
    print("(CPU per second of play from 0.5 s after the serve; the X server's includes the "
          "watcher's own requests, alike for all)")
    head = ("figure",) + tuple(p.label for p in progs)
    widths = [max(len(r[i]) for r in rows + [head]) for i in range(len(head))]
    line = lambda r: "  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip()
    print(line(head))
    print("  ".join("-" * w for w in widths))
    for r in rows:
        print(line(r))
    for name, ns in sorted(bench.items()):
        print("%s: %.2f ns per call" % (name, ns))
    print()

    cpu_ratio = z.total_ms_per_s / x.total_ms_per_s
    goal("CPU per second of play, program + X server, <= %.0f x the plain X client"
         % GOAL_CPU_VS_LIMIT, cpu_ratio <= GOAL_CPU_VS_LIMIT,
         "%.2f vs %.2f ms/s, %.2f x" % (z.total_ms_per_s, x.total_ms_per_s, cpu_ratio))
    if z.latency_p50 is not None and x.latency_p50 is not None:
        ratio = z.latency_p50 / x.latency_p50
        goal("pointer-to-paddle latency p50 <= %.0f x the plain X client"
             % GOAL_LATENCY_P50_VS_LIMIT, ratio <= GOAL_LATENCY_P50_VS_LIMIT,
             "%.3f vs %.3f ms, %.2f x" % (z.latency_p50, x.latency_p50, ratio))
        goal("pointer-to-paddle latency p99 <= %.0f ms" % GOAL_LATENCY_P99_MS,
             z.latency_p99 <= GOAL_LATENCY_P99_MS, "%.3f ms" % z.latency_p99)
        goal("pointer-to-paddle latency p99 <= the minimal Qt program's",
             q.latency_p99 is not None and z.latency_p99 <= q.latency_p99,
             "%.3f vs %s ms" % (z.latency_p99, fmt(q.latency_p99, "%.3f")))
    else:
        goal("pointer-to-paddle latency measured", False, "no paddle picture seen")
    ratio = z.first_frame_ms / q.first_frame_ms
    goal("start to first frame <= %.2f x the minimal Qt program" % GOAL_START_VS_QT,
         ratio <= GOAL_START_VS_QT, "%.1f vs %.1f ms, %.2f x" % (z.first_frame_ms,
                                                                 q.first_frame_ms, ratio))
    ratio = z.rss_kb / q.rss_kb
    goal("peak memory <= %.2f x the minimal Qt program" % GOAL_RSS_VS_QT, ratio <= GOAL_RSS_VS_QT,
         "%.0f vs %.0f KiB, %.2f x" % (z.rss_kb, q.rss_kb, ratio))
    goal("idle (no rally): %d context switches over %.0f s" % (GOAL_IDLE_SWITCHES, z.idle_s),
         z.idle_switches is not None and z.idle_switches <= GOAL_IDLE_SWITCHES,
         "%s" % fmt(z.idle_switches, "%d"))
    if z.steps:
        goal("tick period mean 10 +- %.2f ms" % GOAL_TICK_MEAN_MS,
             abs(z.tick_mean - PERIOD_MS) <= GOAL_TICK_MEAN_MS, "%.3f ms" % z.tick_mean)
        goal("tick period p99 <= %.0f ms" % GOAL_TICK_P99_MS, z.tick_p99 <= GOAL_TICK_P99_MS,
             "%.3f ms (minimal Qt program %s, plain X client %s)"
             % (z.tick_p99, fmt(q.tick_p99, "%.3f"), fmt(x.tick_p99, "%.3f")))
        goal("no tick lost", z.lost == 0, "%d of %d" % (z.lost, z.steps))
        goal("drift over a rally under %.0f ms" % GOAL_DRIFT_MS,
             abs(z.drift_ms) < GOAL_DRIFT_MS, "%+.2f ms" % z.drift_ms)
        goal("pixels repainted per tick <= %d" % GOAL_PIXELS_PER_TICK,
             z.pixels_per_tick <= GOAL_PIXELS_PER_TICK,
             "%.0f (minimal Qt program %s, plain X client %s)"
             % (z.pixels_per_tick, fmt(q.pixels_per_tick, "%.0f"),
                fmt(x.pixels_per_tick, "%.0f")))
    else:
        goal("ticks seen", False, "none")
    if "BM_Tick" in bench:
        goal("TRally::Tick <= %.0f ns per call" % GOAL_TICK_NS, bench["BM_Tick"] <= GOAL_TICK_NS,
             "%.2f ns" % bench["BM_Tick"])
    return goals


def load_average():
    return "%.2f %.2f %.2f" % os.getloadavg()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(os.path.dirname(here), "build"))
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--play", type=float, default=10.0)
    parser.add_argument("--idle", type=float, default=5.0,
                        help="seconds of idle before play, in every round")
    parser.add_argument("--quick", action="store_true",
                        help="5 rounds of 3 s, idle in the first round only, short benchmark")
    parser.add_argument("--check", action="store_true", help="exit 1 when a goal is missed")
    parser.add_argument("--no-rally-bench", action="store_true")
    parser.add_argument("--json", help="write the figures here, for bench/plot.py")
    parser.add_argument("--variant", action="append", default=[], metavar="VAR=VALUE",
                        help="also run the game with this environment variable set")
    parser.add_argument("--keep", action="store_true", help="keep the raw records")
    parser.add_argument("--records", metavar="DIR",
                        help="report on the raw records that an earlier --keep run left in DIR")
    args = parser.parse_args()
    if args.quick:
        args.rounds, args.play = 5, 3.0

    playwatch = os.path.join(args.build, "bench", "playwatch")
    bench_path = os.path.join(args.build, "bench", "rally_bench")
    progs = programs(args.build, args.variant)
    for path in [playwatch, bench_path] + [p.command[0] for p in progs]:
        if not os.access(path, os.X_OK):
            sys.exit("missing %s: build first (scripts/build.sh)" % path)

    if args.records:
        report_on(args, progs, {}, *read_records(args.records, progs))
        return
    bench = {} if args.no_rally_bench else rally_bench(bench_path, args.quick)
    load_before = load_average()
    workdir = tempfile.mkdtemp(prefix="zabrolo-bench-")
    runs = {p.key: [] for p in progs}
    with XSession() as session:
        # One round of each first, unrecorded, so that all start with warm caches.
        for p in progs:
            watch(playwatch, session, workdir, "warm-" + p.key, p, 1.0, 0, 0)
        for i in range(args.rounds):
            order = progs[i % len(progs):] + progs[:i % len(progs)]
            if i % 2:
                order.reverse()
            idle = args.idle if i == 0 or not args.quick else 0
            for p in order:
                raw = watch(playwatch, session, workdir, "%s-%d" % (p.key, i), p, args.play,
                            idle, i + 1)
                runs[p.key].append(run_figures(raw))
    load = "%s before, %s after (1, 5, 15 min)" % (load_before, load_average())
    if args.keep:
        with open(os.path.join(workdir, "load.txt"), "w") as out:
            out.write(load)
        print("raw records in", workdir)
    else:
        shutil.rmtree(workdir, ignore_errors=True)
    report_on(args, progs, bench, runs, load)


def read_records(folder, progs):
    runs = {}
    for p in progs:
        runs[p.key] = []
        while True:
            path = os.path.join(folder, "%s-%d.json" % (p.key, len(runs[p.key])))
            if not os.path.exists(path):
                break
            with open(path) as f:
                runs[p.key].append(run_figures(json.load(f)))
        if not runs[p.key]:
            sys.exit("no records of %s in %s" % (p.label, folder))
    try:
        with open(os.path.join(folder, "load.txt")) as f:
            load = f.read()
    except OSError:
        load = "not recorded"
    return runs, load


def report_on(args, progs, bench, runs, load):
    args.rounds = len(runs["zabrolo"])
    summaries = {k: summarise(v) for k, v in runs.items()}
    goals = report(progs, summaries, bench, args.rounds, args.play, load)
    if args.json:
        with open(args.json, "w") as out:
            json.dump({"rounds": args.rounds, "play": args.play, "load": load, "bench": bench,
                       "programs": {p.key: dict(summaries[p.key]._asdict(), label=p.label)
                                    for p in progs}}, out)
    print("%d of %d goals met" % (sum(goals), len(goals)))
    if args.check and not all(goals):
        sys.exit(1)


if __name__ == "__main__":
    main()
