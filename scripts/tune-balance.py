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
    landmarks' scales), its levels priced from a few first prices up by 1.3 a level;
  - the first landmark opens gently: its first element (the one a new game shows alone while the player
    learns to build) is not priced up to the shared top but starts at a fraction of the first price
    (`--opening-price`) and only rises to a few times that (`--opening-rise`), paying itself back in a
    few minutes (`--opening-payback` seconds); the starting money with the start bonus buys
    `--start-steps` of its steps, so a new player builds a tower's base with the first hold and then buys
    a step every few seconds while tapping, instead of waiting a minute a step.
Landmark after landmark the script fits c (bisection) so that the landmark takes its target time (the
first one `--first` minutes, each later one `--growth` times the one before); for the first landmark it
also fits V so that taps pay `--tap-share` of the money; where the last tenth of the steps would take
longer than the middle tenth, levels get cheaper. All money numbers are `--scale` times the family's (the pace does
not change with the scale; larger numbers read better). The rows above the landmarks' (the starting money, the
bank) are kept as the table has them, but for the starting money, which follows the opening.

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


def opening_row(p, scale):
    """First price, delta and profit of the first landmark's first element."""
    first = p["P0"] * scale * p["opening"]["price"]
    top = first * p["opening"]["rise"]
    return first, top, (first + top) / 2 / p["opening"]["payback"]


def start_money(p, scale, count, start_steps, bonus_steps=10):
    """What the starting money must be for it and the start bonus (the next steps after the first of the
    cheapest element, as the game counts it) to buy `start_steps` steps of the opening, in round hundreds."""
    first, top, _ = opening_row(p, scale)
    delta = (top - first) / max(count - 1, 1)
    price = lambda n: first + delta * n
    wanted = sum(price(n) for n in range(start_steps))
    bonus = sum(price(n) for n in range(1, bonus_steps))
    return max(0, math.ceil((wanted - bonus) / 100) * 100)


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
        level = first * p["u"]
        if i == 0 and "opening" in p:  # its levels cost what the family's would: only its steps come cheap
            first, last, profit = opening_row(p, scale)
            delta = (last - first) / max(count - 1, 1)
        rows.append("%s\t%s\t1\t%s\t%s\t1.2\t0\t%s\t1.6\t0\t10" % (element, number(first), number(delta), number(profit),
                                                                    number(level)))
    return rows


def with_start_money(head, money):
    return "".join("moneySoftInitial\t%s\n" % number(money) if line.startswith("moneySoftInitial\t") else line + "\n"
                   for line in head.splitlines())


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
    parser.add_argument("--opening-price", type=float, default=0.3, help="the opening element's first price over the first price")
    parser.add_argument("--opening-rise", type=float, default=5, help="the opening element's last price over its first")
    parser.add_argument("--opening-payback", type=float, default=230, help="seconds an opening step takes to pay itself back")
    parser.add_argument("--start-steps", type=int, default=20, help="opening steps the starting money and the start bonus buy")
    args = parser.parse_args()
    if not os.access(args.sim, os.X_OK):
        sys.exit("tune-balance: no landmarks-sim at %s (build it, or give --sim)" % args.sim)

    # The starting money and the bank stay as the table has them; the fit runs at the final scale, so the
    # starting money weighs the same against the first prices as it will in the game.
    head = header(args.out)
    params = {}
    for index, (name, elements) in enumerate(catalogue()):
        earlier = params[catalogue()[index - 1][0]] if index else None
        params[name] = {"P0": 20, "K": 2, "R": 4, "u": 2, "wW": 4, "V": earlier["V"] if earlier else 1,
                        "c": earlier["c"] if earlier else 300}
        p = params[name]
        if index == 0:
            p["opening"] = {"price": args.opening_price, "rise": args.opening_rise, "payback": args.opening_payback}
            head = with_start_money(head, start_money(p, args.scale, elements[0][1], args.start_steps))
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
