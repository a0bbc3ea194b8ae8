#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""Draws what bench/run.py --json wrote: the tick periods' distribution and the CPU per
second of play (program and X server) of the game, the minimal Qt program and the plain
X client.

    bench/plot.py FIGURES.json PICTURE.png
"""

import json
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

SHOWN = (("zabrolo", "zabrolo", "#d62728"), ("text", "minimal Qt program", "#1f77b4"),
         ("limit", "plain X client", "#2ca02c"))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1]) as f:
        figures = json.load(f)
    programs = figures["programs"]
    fig, (ticks, cpu) = plt.subplots(1, 2, figsize=(11, 4.2),
                                     gridspec_kw={"width_ratios": [3, 2]})

    low, high = 8.0, 12.0
    bins = [low + i * 0.05 for i in range(int((high - low) / 0.05) + 1)]
    for key, label, colour in SHOWN:
        periods = [min(max(p, low), high) for p in programs[key]["intervals"]]
        if periods:
            ticks.hist(periods, bins=bins, histtype="step", linewidth=1.4, color=colour,
                       density=True, label="%s (%d ticks)" % (label, len(periods)))
    ticks.set_yscale("log")
    ticks.set_xlim(low, high)
    ticks.set_xlabel("tick period, where the X server receives the picture (ms; "
                     "outliers at the edges)")
    ticks.set_ylabel("share of ticks (density)")
    ticks.set_title("Tick periods")
    ticks.legend(fontsize=8)

    names = [label for _, label, _ in SHOWN]
    program = [programs[key]["cpu_ms_per_s"] for key, _, _ in SHOWN]
    server = [programs[key]["server_ms_per_s"] for key, _, _ in SHOWN]
    colours = [colour for _, _, colour in SHOWN]
    cpu.bar(names, program, color=colours, label="program")
    cpu.bar(names, server, bottom=program, color=colours, alpha=0.45, hatch="//",
            label="X server")
    # The label is the median of the rounds' sums, as the table gives it.
    for i, (key, _, _) in enumerate(SHOWN):
        cpu.text(i, program[i] + server[i], "%.1f" % programs[key]["total_ms_per_s"],
                 ha="center", va="bottom", fontsize=9)
    cpu.set_ylabel("CPU per second of play (ms/s)")
    cpu.set_title("CPU: program (solid) + X server (hatched)")
    cpu.tick_params(axis="x", labelsize=8)

    fig.suptitle("%d rounds of %.0f s each, alternated; load %s" % (
        figures["rounds"], figures["play"], figures["load"]), fontsize=8)
    fig.tight_layout()
    fig.savefig(sys.argv[2], dpi=100)


if __name__ == "__main__":
    main()
