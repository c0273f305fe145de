#!/usr/bin/env python3
"""Compares two benchmark runs of different scales: mapfeed's memory must stay
flat and its load time grow no faster than its rows.

    python3 bench/scaling.py SMALL_RESULTS LARGE_RESULTS [--out FILE]

Reads the summary.csv of both runs and writes a Markdown table (by default
LARGE_RESULTS/scaling.md): per data set and mapfeed row, the factor of rows,
of wall time and of peak RSS between the two runs, and whether the goals hold:
wall time at most 1.1 times the factor of rows (ten times the rows, at most
eleven times the time), peak RSS at most 10% more.
"""

import argparse
import csv
import os
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent

TIME_SLACK = 1.1      # time may grow 10% faster than the rows
MEMORY_GROWTH = 1.10  # memory may grow 10%, whatever the rows


def medians(results):
    rows = csv.DictReader(open(Path(results) / "summary.csv"))
    return {(r["set"], r["tool"]): r for r in rows
            if r["tool"].startswith("mapfeed") and r.get("wall_s")}


def table(small, large):
    lines = ["| set | tool | rows × | wall × | time goal | peak RSS MB | RSS × | memory goal |",
             "|---|---|--:|--:|---|--:|--:|---|"]
    for key in sorted(set(small) & set(large)):
        a, b = small[key], large[key]
        rows = int(b["rows"]) / int(a["rows"])
        wall = float(b["wall_s"]) / float(a["wall_s"])
        rss = float(b["peak_rss_kb"]) / float(a["peak_rss_kb"])
        lines.append(
            f"| {key[0]} | {key[1]} | {rows:.1f} | {wall:.2f} "
            f"| {'yes' if wall <= rows * TIME_SLACK else '**no**'} "
            f"| {float(a['peak_rss_kb']) / 1024:.1f} → {float(b['peak_rss_kb']) / 1024:.1f} "
            f"| {rss:.3f} | {'yes' if rss <= MEMORY_GROWTH else '**no**'} |")
    return lines


def shown(path):
    """A results directory as the repository names it: the file is committed
    and names no machine's directories."""
    return os.path.relpath(Path(path).resolve(), REPO)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("small", help="results directory of the smaller scale")
    parser.add_argument("large", help="results directory of the larger scale")
    parser.add_argument("--out", help="Markdown file (default: LARGE/scaling.md)")
    args = parser.parse_args()
    out = Path(args.out) if args.out else Path(args.large) / "scaling.md"
    lines = ["# mapfeed scaling", "",
             f"Medians of `{shown(args.small)}` against `{shown(args.large)}`.", ""]
    out.write_text("\n".join(lines + table(medians(args.small), medians(args.large))) + "\n")
    print(f"wrote {out}")


if __name__ == "__main__":
    main()
