#!/usr/bin/env python3
"""Lays out the 500 two-dimensional bin packing instances of Berkey and Wang
(classes 1-6) and Martello and Vigo (classes 7-10) with `Ralvex3 layout`,
each as a whole process as a user runs it, without and with turning, three
stages, kerf 0, trim 0, and prints per class the sheets against the best
known three-stage totals, the area bound L1 and the bound L2 of Martello and
Vigo, and the time per instance (median and largest). Every plan written is
checked here on its own: each item placed once with its size, inside the
sheet, no two over each other, cut apart by through cuts in three stages
(the first along the sheet's length) and one trimming cut, turned only when
allowed. Between the instances a baseline process runs in turn: the same
command on a list of one piece (start-up, reading, writing, no search).

An item's WIDTH lies along the sheet's length (its X, where the first-stage
cuts run) and its HEIGHT across it; the best known values count "H" first-stage
cuts in this orientation.

usage: cutting_instances.py RALVEX3 INSTANCES_DIR [FILTER] [--seconds S]
FILTER keeps the instances whose path contains it (for a quick look); S is
the time limit of each layout (the settings' 2 s when not given).
"""
import csv
import math
import os
import statistics
import subprocess
import sys
import tempfile
import time

HEADER = "Номера деталей;Длина, мм;Ширина, мм;Количество"


def load(root, path):
    with open(os.path.join(root, path + "_items.csv")) as f:
        items = [(int(r["WIDTH"]), int(r["HEIGHT"])) for r in csv.DictReader(f)]
    with open(os.path.join(root, path + "_bins.csv")) as f:
        b = next(csv.DictReader(f))
    return items, int(b["WIDTH"]), int(b["HEIGHT"])


def best_known(root, name):
    with open(os.path.join(root, name)) as f:
        return {r["Path"]: int(r["Best known solution value"]) for r in csv.DictReader(f)}


def area_bound(items, length, width):
    return -(-sum(a * b for a, b in items) // (length * width))


def mv_bound(items, length, width, turn):
    """Martello and Vigo's L2, with an item counted where every way it may lie agrees."""
    area = length * width
    best = area_bound(items, length, width)
    ways = (lambda a, b: [(a, b), (b, a)]) if turn else (lambda a, b: [(a, b)])
    ps = sorted({w for it in items for w, _ in ways(*it) if 2 * w <= length} | {length // 2})
    qs = sorted({h for it in items for _, h in ways(*it) if 2 * h <= width} | {width // 2})
    for p in ps:
        for q in qs:
            alone, excess = 0, 0
            for a, b in items:
                if all(w > length - p and h > width - q for w, h in ways(a, b)):
                    alone += 1
                elif all(2 * w > length and 2 * h > width for w, h in ways(a, b)):
                    alone += 1
                    excess += a * b - area
                elif all(w >= p and h >= q for w, h in ways(a, b)):
                    excess += a * b
            best = max(best, alone + max(0, -(-excess // area)))
    return best


def write_list(path, items):
    with open(path, "w", encoding="utf-8-sig", newline="") as f:
        f.write(HEADER + "\r\n")
        for i, (a, b) in enumerate(items):
            f.write("%d;%d;%d;1\r\n" % (i + 1, a, b))


def read_plan(path):
    with open(path, encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f, delimiter=";"))
    return rows[0], rows[1:]


def staged(pieces, box, stage, stages):
    """True when the pieces of the part `box` can be cut out from `stage` on."""
    if not pieces:
        return True
    if stage > stages + 1:
        return False
    along = stage % 2 == 1  # cuts along the sheet's length: pieces grouped by y
    lo = (lambda p: p[1]) if along else (lambda p: p[0])
    hi = (lambda p: p[1] + p[3]) if along else (lambda p: p[0] + p[2])
    if stage == stages + 1:  # one trimming cut of one piece
        if len(pieces) != 1:
            return False
        x, y, l, w = pieces[0]
        x0, y0, x1, y1 = box
        fills = (x == x0 and x + l == x1) if along else (y == y0 and y + w == y1)
        start, end = (y0, y1) if along else (x0, x1)
        return fills and (lo(pieces[0]) == start or hi(pieces[0]) == end)
    pieces = sorted(pieces, key=lo)
    group, end = [pieces[0]], hi(pieces[0])
    groups = []
    for p in pieces[1:]:
        if lo(p) < end:
            group.append(p)
            end = max(end, hi(p))
        else:
            groups.append((group, end))
            group, end = [p], hi(p)
    groups.append((group, end))
    x0, y0, x1, y1 = box
    for g, end in groups:
        start = lo(g[0])
        part = (x0, start, x1, end) if along else (start, y0, end, y1)
        if not staged(g, part, stage + 1, stages):
            return False
    return True


def check(rows, items, length, width, turn):
    """The faults of a plan, or an empty list."""
    faults = []
    placed = {}
    sheets = {}
    for r in rows:
        sheet, number = int(r[0]), int(r[4])
        x, y, l, w, turned = int(r[6]), int(r[7]), int(r[8]), int(r[9]), r[10] == "1"
        placed[number] = placed.get(number, 0) + 1
        a, b = items[number - 1]
        if (l, w) != ((b, a) if turned else (a, b)) or (turned and not turn) or (turned and a == b):
            faults.append("item %d: size %dx%d" % (number, l, w))
        if (int(r[2]), int(r[3])) != (length, width) or x < 0 or y < 0 or x + l > length or y + w > width:
            faults.append("item %d: off its sheet" % number)
        sheets.setdefault(sheet, []).append((x, y, l, w))
    if sorted(placed) != list(range(1, len(items) + 1)) or any(v != 1 for v in placed.values()):
        faults.append("items not placed exactly once")
    for s, pieces in sheets.items():
        pieces.sort()
        for i, p in enumerate(pieces):
            for q in pieces[i + 1:]:
                if q[0] >= p[0] + p[2]:
                    break
                if q[1] < p[1] + p[3] and p[1] < q[1] + q[3]:
                    faults.append("sheet %d: items overlap" % s)
        if not staged(pieces, (0, 0, length, width), 1, 3):
            faults.append("sheet %d: not three-stage guillotine" % s)
    if sorted(sheets) != list(range(1, len(sheets) + 1)):
        faults.append("sheets not numbered from 1")
    return faults, len(sheets)


def run(cmd):
    start = time.perf_counter()
    done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    return (time.perf_counter() - start) * 1000.0, done.returncode, done.stderr.decode("utf-8", "replace")


def main():
    args = sys.argv[1:]
    seconds = None
    if "--seconds" in args:
        at = args.index("--seconds")
        seconds = args[at + 1]
        del args[at:at + 2]
    if len(args) < 2:
        sys.exit(__doc__)
    program, root = args[0], args[1]
    keep = args[2] if len(args) > 2 else ""
    known = {False: best_known(root, "data_bin_packing_3nho.csv"), True: best_known(root, "data_bin_packing_3nhr.csv")}
    paths = [p for p in known[False] if keep in p]
    work = tempfile.mkdtemp()
    data = os.path.join(work, "Data")  # no sheet directory: the --sheet of each instance
    os.mkdir(data)
    one = os.path.join(work, "one.csv")
    write_list(one, [(1, 1)])
    base = [program, "layout", "", "--out", os.path.join(work, "plan.csv"), "--data", data,
            "--kerf", "0", "--trim", "0", "--stages", "3"] + (["--seconds", seconds] if seconds else [])
    baseline_ms = []
    load_before = os.getloadavg()[0]
    results = {}
    faults_total = 0
    for turn in (False, True):
        for path in paths:
            items, length, width = load(root, path)
            listed = os.path.join(work, "items.csv")
            write_list(listed, items)
            cmd = list(base)
            cmd[2] = listed
            cmd += ["--sheet", "%dx%d" % (length, width), "--rotate", "yes" if turn else "no"]
            ms, code, err = run(cmd)
            if code != 0:
                sys.exit("%s: exit %d: %s" % (path, code, err))
            header, rows = read_plan(os.path.join(work, "plan.csv"))
            faults, sheets = check(rows, items, length, width, turn)
            if faults:
                faults_total += 1
                print("%s %s: %s" % (path, "turned" if turn else "oriented", "; ".join(faults[:5])))
            cls = path.split("/")[1][:8]
            results.setdefault((turn, cls), []).append(
                (sheets, known[turn][path], area_bound(items, length, width), mv_bound(items, length, width, turn), ms,
                 len(items)))
            cmd[2] = one
            baseline_ms.append(run(cmd)[0])
    load_after = os.getloadavg()[0]

    print("time limit %s s; load average %.1f before, %.1f after (2 cores); baseline process (a one-piece list) "
          "median %.0f ms" % (seconds or "2", load_before, load_after, statistics.median(baseline_ms)))
    for turn in (False, True):
        print()
        print("%s, 3 stages, kerf 0, trim 0" % ("turning allowed" if turn else "no turning"))
        print("%-9s %7s %7s %7s %7s %7s %10s %9s" % ("class", "sheets", "best", "above", "L1", "L2", "median ms", "max ms"))
        total = [0, 0, 0, 0]
        times, hundred = [], []
        for cls in sorted({c for t, c in results if t == turn}):
            r = results[(turn, cls)]
            s, b, l1, l2 = (sum(x[i] for x in r) for i in range(4))
            ms = [x[4] for x in r]
            times += ms
            hundred += [x[4] for x in r if x[5] == 100]
            total = [total[0] + s, total[1] + b, total[2] + l1, total[3] + l2]
            print("%-9s %7d %7d %6.2f%% %7d %7d %10.0f %9.0f" % (cls, s, b, 100.0 * (s - b) / b, l1, l2,
                                                                  statistics.median(ms), max(ms)))
        s, b, l1, l2 = total
        print("%-9s %7d %7d %6.2f%% %7d %7d %10.0f %9.0f" % ("all", s, b, 100.0 * (s - b) / b, l1, l2,
                                                              statistics.median(times), max(times)))
        if hundred:
            print("100-item instances: median %.0f ms, largest %.0f ms (goal: under 1 s)"
                  % (statistics.median(hundred), max(hundred)))
        print("goal: at most %d sheets (0.3 %% above the best known), no instance over 1.5 s at 1 s"
              % round(b * 1.003))
    print()
    print("plans with faults: %d" % faults_total)
    sys.exit(1 if faults_total else 0)


if __name__ == "__main__":
    main()
