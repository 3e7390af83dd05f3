#!/usr/bin/env python3
"""Tunes the balance table (content/balance.tsv) with landmarks-sim, landmark by landmark.

Every landmark's numbers follow one family, so that the simulated player's pace comes out even:
  - each element's step price rises in a straight line (rate 1, a delta) from its first price to a top
    price that all elements of the landmark share, so the last steps of a landmark spread over all its
    elements instead of piling up on the dearest one; the first prices rise a little from the first
    element to the last (K, the last element's first price over the first one's);
  - a step's profit is its element's mean price over a payback time in seconds (c), the knob that sets
    how long the landmark takes;
  - an element level costs a couple of first prices (u) and grows by 1.6 a level, so levels keep coming
    and incomes grow faster than prices: the finale comes quicker than the middle;
  - the tap reward starts at V coins and grows by 1.15 a level over 20 levels (the growth that chains the
    landmarks' scales), its levels priced from a few first prices up by 1.3 a level.
Landmark after landmark the script fits c (bisection) so that the landmark takes its target time (the
first one `--first` minutes, each later one `--growth` times the one before); for the first landmark it
also fits V so that taps pay `--tap-share` of the money; where the last tenth of the steps would take
longer than the middle tenth, levels get cheaper. All money numbers are `--scale` times the family's (the pace does
not change with the scale; larger numbers read better). The rows above the landmarks' (the starting money, the
bank) are kept as the table has them.

  scripts/tune-balance.py [--sim build/sim/landmarks-sim] [--out content/balance.tsv]

It prints the simulated figures of the table it wrote.
"""
import argparse
import csv
import io
import json
import math
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

def header(path):
    """The rows above the first landmark's (the notes, the starting money, the bank), kept as they are."""
    lines = []
    for line in open(path):
        if line.startswith("building\t"):
            break
        lines.append(line)
    return "".join(lines).rstrip("\n") + "\n"


def catalogue():
    names = json.load(open(os.path.join(ROOT, "content", "buildings.json")))
    return [(n, [(e["element"], e["count"]) for e in json.load(open(os.path.join(ROOT, "content", "buildings", n + ".json")))["elements"]])
            for n in names]


def number(x):
    return "0" if x == 0 else "%.6g" % x


def building_rows(name, elements, p, scale):
    base0, top = p["P0"] * scale, p["P0"] * scale * p["K"] * p["R"]
    rows = ["building\t" + name,
            "moneySoftIncrement\t\t\t\t%s\t1.15\t0\t%s\t1.3\t0\t20" % (number(p["V"] * scale), number(base0 * p["wW"])),
            "startBonusElementsCount\t10"]
    m = len(elements)
    for i, (element, count) in enumerate(elements):
        tier = i / (m - 1) if m > 1 else 0
        first = base0 * p["K"] ** tier
        delta = (top - first) / max(count - 1, 1)
        profit = (first + top) / 2 / p["c"]
        rows.append("%s\t%s\t1\t%s\t%s\t1.2\t0\t%s\t1.6\t0\t10" % (element, number(first), number(delta), number(profit),
                                                                    number(first * p["u"])))
    return rows


def table(params, scale, head):
    text = head
    for name, elements in catalogue():
        if name in params:
            text += "\n" + "\n".join(building_rows(name, elements, params[name], scale)) + "\n"
    return text


def simulate(sim, params, scale, head, landmarks=None):
    with tempfile.NamedTemporaryFile("w", suffix=".tsv", delete=False) as f:
        f.write(table(params, scale, head))
        path = f.name
    try:
        args = [sim, "--balance", path, "--csv"] + (["--landmarks", str(landmarks)] if landmarks else [])
        return list(csv.DictReader(io.StringIO(subprocess.run(args, capture_output=True, text=True, check=True).stdout)))
    finally:
        os.unlink(path)


def fit_time(sim, params, scale, head, index, target, name):
    """Bisects the payback so that the landmark takes `target` minutes; returns its row."""
    p = params[name]
    low = high = None
    row = None
    for _ in range(16):
        rows = simulate(sim, params, scale, head, index + 1)
        row = rows[index] if len(rows) > index else None
        minutes = float(row["minutes"]) if row and row["finished"] == "yes" else 1e9
        minutes = max(minutes, 0.01)
        if abs(minutes / target - 1) < 0.008:
            break
        if minutes < target:
            low = p["c"]
        else:
            high = p["c"]
        c = p["c"] * target / minutes
        if low is not None and high is not None and not low < c < high:
            c = math.sqrt(low * high)
        p["c"] = c
    return row


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--sim", default=os.path.join(ROOT, "build", "sim", "landmarks-sim"))
    parser.add_argument("--out", default=os.path.join(ROOT, "content", "balance.tsv"))
    parser.add_argument("--first", type=float, default=27, help="minutes of the first landmark")
    parser.add_argument("--growth", type=float, default=1.1, help="each landmark takes this much longer than the one before")
    parser.add_argument("--tap-share", type=float, default=0.25, help="share of the first landmark's money that taps pay")
    parser.add_argument("--scale", type=float, default=10, help="all money numbers times this")
    args = parser.parse_args()
    if not os.access(args.sim, os.X_OK):
        sys.exit("tune-balance: no landmarks-sim at %s (build it, or give --sim)" % args.sim)

    # The starting money and the bank stay as the table has them; the fit runs at the final scale, so the
    # starting money weighs the same against the first prices as it will in the game.
    head = header(args.out)
    params = {}
    for index, (name, _) in enumerate(catalogue()):
        earlier = params[catalogue()[index - 1][0]] if index else None
        params[name] = {"P0": 20, "K": 2, "R": 4, "u": 2, "wW": 4, "V": earlier["V"] if earlier else 1,
                        "c": earlier["c"] if earlier else 300}
        p = params[name]
        target = args.first * args.growth ** index
        for attempt in range(10):
            row = fit_time(args.sim, params, args.scale, head, index, target, name)
            ratio = float(row["last_tenth_minutes"]) / max(float(row["middle_tenth_minutes"]), 1e-3)
            share = float(row["tap_share"])
            print("%-22s %5.1f min (target %5.1f)  last/middle tenth %.2f  taps %3.0f %%" %
                  (name, float(row["minutes"]), target, ratio, share * 100), flush=True)
            changed = False
            if ratio > 0.9 and p["u"] > 0.5:
                p["u"] = max(0.5, p["u"] * 0.75)
                changed = True
            if index == 0 and abs(share / args.tap_share - 1) > 0.15:
                p["V"] *= (args.tap_share / max(share, 0.005)) ** 1.1
                changed = True
            elif index == 0 and abs(p["V"] * args.scale - round(p["V"] * args.scale)) > 1e-9:
                p["V"] = round(p["V"] * args.scale) / args.scale  # whole coins per tap once scaled
                changed = True
            if not changed:
                break
    with open(args.out, "w") as f:
        f.write(table(params, args.scale, head))
    for row in simulate(args.sim, params, args.scale, head):
        print("%-22s %6.1f min  middle tenth %5.2f  last tenth %5.2f  taps %3.0f %%" %
              (row["landmark"], float(row["minutes"]), float(row["middle_tenth_minutes"]), float(row["last_tenth_minutes"]),
               float(row["tap_share"]) * 100))


if __name__ == "__main__":
    main()
