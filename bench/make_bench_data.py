#!/usr/bin/env python3
"""Writes a large workshop for benchmarks: a reference folder of 1,000
materials, 1,000 edge bandings and 50 markups, and an order of N panel
lines (default 100,000), all in code page 1251 with CR LF.

usage: make_bench_data.py OUT_DIR [PANELS]
"""
import os
import random
import sys


def write(path, lines):
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp1251"))


def money(value):
    return ("%.2f" % value).rstrip("0").rstrip(".").replace(".", ",")


def main():
    out = sys.argv[1]
    panels = int(sys.argv[2]) if len(sys.argv) > 2 else 100000
    data = os.path.join(out, "Data")
    os.makedirs(data, exist_ok=True)
    rnd = random.Random(7)

    mat_types = ["ЛДСП-%d" % i for i in range(20)]
    edge_types = ["ПВХ-%d" % i for i in range(20)]
    colours = ["Цвет %d" % i for i in range(50)]
    maters = [(t, c, rnd.uniform(200, 3000)) for t in mat_types for c in colours]  # 1,000
    edges = [(t, c, rnd.randint(0, 2), rnd.uniform(5, 50)) for t in edge_types for c in colours]  # 1,000
    schemes = []
    for s in range(50):
        entries = ["%s~%s" % (t, colours[(s + i) % 50]) for i, t in enumerate(mat_types + edge_types)]
        schemes.append(["Схема %d" % s] + entries)
    rules = ["Правило %d" % i for i in range(30)]

    write(os.path.join(data, "Mater.txt"), ["%s`%s`%s" % (t, c, money(p)) for t, c, p in maters])
    write(os.path.join(data, "Torec.txt"), ["%s`%s`%d`%s" % (t, c, w, money(p)) for t, c, w, p in edges])
    write(os.path.join(data, "Shems.txt"), ["`".join(s) for s in schemes])
    write(os.path.join(data, "Colors.txt"), colours)
    write(os.path.join(data, "TMater.txt"), mat_types)
    write(os.path.join(data, "TTorec.txt"), edge_types)
    markups = []
    for i in range(50):
        if i % 2:
            markups.append("Наценка %d|По коробам|%s|%s|true" % (i, rnd.choice(rules + ["Все"]), money(rnd.uniform(50, 900))))
        else:
            markups.append("Наценка %d|По площади|%s|%s|true" % (i, rnd.choice(mat_types + ["Все"]), money(rnd.uniform(5, 90))))
    write(os.path.join(data, "MarkUps.txt"), markups)
    write(os.path.join(data, "RSets.txt"), ["%s|600|720|560|1|" % r for r in rules])
    write(os.path.join(data, "Furn.txt"), ["Петля|85"])
    write(os.path.join(data, "Paz.txt"), ["35,5"])
    rule_lines = []
    for k in range(10):
        name = "Панель %d" % k
        rule_lines += ["<Шкаф 10:%s>" % name, "Mater=" + mat_types[k], "Width=%d" % (k * 2), "Height=%d" % k,
                       "Depth=0", "SWidth=0", "SHeight=0", "SDepth=0", "Kol=%d" % (1 + k % 3),
                       "Torec1=" + edge_types[k], "Torec2=" + edge_types[k + 1], "Torec3=" + edge_types[k + 2],
                       "Torec4=" + edge_types[k + 3], "Slot=%d" % (k % 3), "LineUp=%d" % [0, 1, 0][k % 3],
                       "wStat=false", "hStat=false", "dStat=false", "Cutting=true",
                       "Direction=%d" % [0, 1, 2][k % 3], "</Шкаф 10:%s>" % name]
    write(os.path.join(data, "Rules.txt"), rule_lines)
    composition = ["Панель %d, %d" % (k, 1 + k % 3) for k in range(10)]
    write(os.path.join(out, "boxes.box"),
          ["*|%dx600x560|Схема %d|Шкаф 10|%d|600|560|%d|2|%s|" % (700 + b % 200, b % 50, 700 + b % 200, 1 + b % 3,
                                                                   "|".join(composition)) for b in range(1000)])
    write(os.path.join(data, "FromRalvex.txt"), ["%s %s`%s %s`Схема 0" % (t, c, t, c) for t, c, _ in maters[:20]])

    lines = []
    box = 0
    i = 0
    while i < panels:
        in_box = rnd.random() < 0.8
        count = rnd.randint(4, 10) if in_box else 1
        box += 1
        kname = "Короб %d" % box if in_box else ""
        rule = rnd.choice(rules) if in_box else ""
        kkol = rnd.randint(1, 4) if in_box else 0
        scheme = schemes[rnd.randrange(50)]
        colour_of = dict(e.split("~") for e in scheme[1:])
        for k in range(min(count, panels - i)):
            name = "П%d" % (i + 1) if not in_box else "Панель %d" % k
            mt = rnd.choice(mat_types)
            et = [rnd.choice(edge_types) for _ in range(4)]
            tag = "%s:%s>" % (kname, name)
            lines += ["<" + tag, "Mater=%s|%s" % (mt, colour_of[mt]),
                      "Width=%d" % rnd.randint(50, 2070), "Length=%d" % rnd.randint(50, 2800),
                      "Kol=%d" % (rnd.randint(1, 4) * max(kkol, 1)), "KKol=%d" % kkol]
            lines += ["Torec%d=%s|%s" % (s + 1, et[s], colour_of[et[s]]) for s in range(4)]
            lines += ["Description=%d" % rnd.randint(1, 8), "KDescription=" + ("%dx600x560" % rnd.randint(700, 900) if in_box else ""),
                      "Slot=%d" % rnd.randint(0, 2), "Shem=" + scheme[0], "KType=" + rule,
                      "Cutting=True" if rnd.random() < 0.9 else "Cutting=False", "</" + tag]
            i += 1
    write(os.path.join(out, "big.zk3"), lines)


if __name__ == "__main__":
    main()
