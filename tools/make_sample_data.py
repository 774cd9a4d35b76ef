#!/usr/bin/env python3
"""Writes the sample reference folder Data/ (code page 1251, CR LF).

The files are committed; run this only to change the sample catalogue.
Type names hold no blank, so that the first-generation link map, which joins
type and colour with a blank, can name every material and edge banding.
"""
import os
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Data")


def write(name, lines):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp1251"))


def money(value):
    text = ("%.2f" % value).rstrip("0").rstrip(".")
    return text.replace(".", ",")


COLOURS = ["Белый", "Бук", "Венге", "Дуб сонома", "Коричневый", "Серый"]
MATERIAL_TYPES = ["ЛДСП-16", "ЛДСП-22", "ДВП", "МДФ-19"]
# Every side of a panel names an edge type; "Нет" (no banding) has no colour
# and costs nothing.
EDGE_TYPES = ["Нет", "ПВХ-0,4", "ПВХ-2", "АБС-1"]

MATERIALS = [
    ("ЛДСП-16", "Белый", 980), ("ЛДСП-16", "Бук", 1150.5), ("ЛДСП-16", "Венге", 1210),
    ("ЛДСП-16", "Дуб сонома", 1185.75), ("ЛДСП-16", "Серый", 1040),
    ("ЛДСП-22", "Белый", 1320), ("ЛДСП-22", "Бук", 1490), ("ЛДСП-22", "Венге", 1560),
    ("ДВП", "Белый", 310), ("ДВП", "Коричневый", 265.4),
    ("МДФ-19", "Белый", 2450), ("МДФ-19", "Венге", 2780), ("МДФ-19", "Дуб сонома", 2690),
    ("МДФ-19", "Серый", 2520),
]
EDGES = [
    ("Нет", "", 0, 0),
    ("ПВХ-0,4", "Белый", 0, 9.5), ("ПВХ-0,4", "Бук", 0, 11), ("ПВХ-0,4", "Венге", 0, 11),
    ("ПВХ-0,4", "Дуб сонома", 0, 12.3), ("ПВХ-0,4", "Серый", 0, 10.2),
    ("ПВХ-2", "Белый", 2, 24), ("ПВХ-2", "Бук", 2, 27.5), ("ПВХ-2", "Венге", 2, 27.5),
    ("ПВХ-2", "Дуб сонома", 2, 29), ("ПВХ-2", "Серый", 2, 25.8),
    ("АБС-1", "Белый", 1, 38), ("АБС-1", "Венге", 1, 42.6), ("АБС-1", "Серый", 1, 40),
]
# Sheets in stock: type, colour (empty: every colour of the type), length,
# width, texture (1: a piece keeps its length along the sheet's), count
# (0: as many as needed). Chipboard has a decor with a direction; fibreboard
# and the painted MDF may be turned.
SHEETS = [
    ("ЛДСП-16", "", 2800, 2070, 1, 0), ("ЛДСП-22", "", 2800, 2070, 1, 0),
    ("ДВП", "", 2745, 1700, 0, 0), ("МДФ-19", "", 2800, 2070, 0, 0),
]
SCHEMES = {
    "Белая": {"ЛДСП-16": "Белый", "ЛДСП-22": "Белый", "ДВП": "Белый", "МДФ-19": "Белый",
              "Нет": "", "ПВХ-0,4": "Белый", "ПВХ-2": "Белый", "АБС-1": "Белый"},
    "Бук": {"ЛДСП-16": "Бук", "ЛДСП-22": "Бук", "ДВП": "Коричневый", "МДФ-19": "Дуб сонома",
            "Нет": "", "ПВХ-0,4": "Бук", "ПВХ-2": "Бук", "АБС-1": "Белый"},
    "Венге": {"ЛДСП-16": "Венге", "ЛДСП-22": "Венге", "ДВП": "Коричневый", "МДФ-19": "Венге",
              "Нет": "", "ПВХ-0,4": "Венге", "ПВХ-2": "Венге", "АБС-1": "Венге"},
    "Сонома и белый": {"ЛДСП-16": "Дуб сонома", "ЛДСП-22": "Белый", "ДВП": "Белый",
                       "МДФ-19": "Белый", "Нет": "", "ПВХ-0,4": "Дуб сонома", "ПВХ-2": "Дуб сонома",
                       "АБС-1": "Белый"},
    "Серая": {"ЛДСП-16": "Серый", "ЛДСП-22": "Белый", "ДВП": "Белый", "МДФ-19": "Серый",
              "Нет": "", "ПВХ-0,4": "Серый", "ПВХ-2": "Серый", "АБС-1": "Серый"},
}

# Rule panels: name, material type, (width, height, depth terms), (wStat, hStat, dStat),
# count, edges 1-4, groove, LineUp (0 height, 1 width, 2 depth),
# Direction (0 vertical, 1 horizontal, 2 frontal), cutting.
E04, E2, ABS, NO = "ПВХ-0,4", "ПВХ-2", "АБС-1", "Нет"
RULES = [
    ("Тумба напольная", [
        ("Бок", "ЛДСП-16", (0, 0, 0), (0, 0, 0), 2, (E2, E04, E04, NO), 1, 0, 0, True),
        ("Дно", "ЛДСП-16", (32, 0, 0), (0, 0, 0), 1, (E2, NO, NO, NO), 0, 1, 1, True),
        ("Полка", "ЛДСП-16", (34, 0, 20), (0, 0, 0), 1, (E2, NO, NO, NO), 0, 1, 1, True),
        ("Планка", "ЛДСП-16", (32, 0, 100), (0, 0, 1), 2, (E04, NO, NO, NO), 0, 1, 1, True),
        ("Задняя стенка", "ДВП", (4, 4, 0), (0, 0, 0), 1, (NO, NO, NO, NO), 0, 0, 2, True),
        ("Фасад", "МДФ-19", (4, 4, 0), (0, 0, 0), 1, (ABS, ABS, ABS, ABS), 0, 0, 2, True),
    ]),
    ("Шкаф навесной", [
        ("Бок", "ЛДСП-16", (0, 0, 0), (0, 0, 0), 2, (E2, E04, E04, NO), 1, 0, 0, True),
        ("Крыша", "ЛДСП-16", (32, 0, 0), (0, 0, 0), 1, (E2, NO, NO, NO), 0, 1, 1, True),
        ("Дно", "ЛДСП-16", (32, 0, 0), (0, 0, 0), 1, (E2, NO, NO, NO), 0, 1, 1, True),
        ("Полка", "ЛДСП-16", (34, 0, 20), (0, 0, 0), 1, (E2, NO, NO, NO), 0, 1, 1, True),
        ("Задняя стенка", "ДВП", (4, 4, 0), (0, 0, 0), 1, (NO, NO, NO, NO), 0, 0, 2, True),
        ("Фасад", "МДФ-19", (4, 4, 0), (0, 0, 0), 1, (ABS, ABS, ABS, ABS), 0, 0, 2, True),
    ]),
    ("Ящик", [
        ("Бок ящика", "ЛДСП-16", (0, 0, 0), (0, 0, 0), 2, (E04, NO, NO, NO), 1, 2, 0, True),
        ("Стенка ящика", "ЛДСП-16", (32, 0, 0), (0, 0, 0), 2, (E04, NO, NO, NO), 0, 1, 2, True),
        ("Дно ящика", "ДВП", (2, 0, 2), (0, 0, 0), 1, (NO, NO, NO, NO), 0, 1, 1, True),
        ("Лицо ящика", "МДФ-19", (-4, 176, 0), (0, 1, 0), 1, (ABS, ABS, ABS, ABS), 0, 1, 2, True),
    ]),
    ("Пенал", [
        ("Бок", "ЛДСП-16", (0, 0, 0), (0, 0, 0), 2, (E2, E04, E04, NO), 1, 0, 0, True),
        ("Крыша", "ЛДСП-22", (32, 0, 0), (0, 0, 0), 1, (E2, E2, E2, NO), 0, 1, 1, True),
        ("Дно", "ЛДСП-16", (32, 0, 0), (0, 0, 0), 1, (E2, NO, NO, NO), 0, 1, 1, True),
        ("Полка", "ЛДСП-16", (34, 0, 20), (0, 0, 0), 4, (E2, NO, NO, NO), 0, 1, 1, True),
        ("Задняя стенка", "ДВП", (4, 4, 0), (0, 0, 0), 1, (NO, NO, NO, NO), 0, 0, 2, False),
        ("Фасад", "МДФ-19", (4, 4, 0), (0, 0, 0), 2, (ABS, ABS, ABS, ABS), 0, 0, 2, True),
    ]),
]
RULE_DEFAULTS = [
    ("Тумба напольная", 600, 820, 560, 1, "Под мойку или столешницу"),
    ("Шкаф навесной", 600, 720, 300, 2, "Кухонный верхний"),
    ("Ящик", 400, 150, 450, 0, "Под направляющие 450 мм"),
    ("Пенал", 450, 2100, 560, 2, "Высокий шкаф"),
]


def rule_block(rule, panel):
    name, mater, (w, h, d), (ws, hs, ds), kol, edges, slot, lineup, direction, cutting = panel
    flag = lambda v: "true" if v else "false"
    return [
        "<%s:%s>" % (rule, name), "Mater=" + mater, "Width=%d" % w, "Height=%d" % h,
        "Depth=%d" % d, "SWidth=0", "SHeight=0", "SDepth=0", "Kol=%d" % kol,
        "Torec1=" + edges[0], "Torec2=" + edges[1], "Torec3=" + edges[2], "Torec4=" + edges[3],
        "Slot=%d" % slot, "LineUp=%d" % lineup, "wStat=" + flag(ws), "hStat=" + flag(hs),
        "dStat=" + flag(ds), "Cutting=" + flag(cutting), "Direction=%d" % direction,
        "</%s:%s>" % (rule, name),
    ]


def main():
    os.makedirs(OUT, exist_ok=True)
    write("Colors.txt", COLOURS)
    write("TMater.txt", MATERIAL_TYPES)
    write("TTorec.txt", EDGE_TYPES)
    write("Mater.txt", ["%s`%s`%s" % (t, c, money(p)) for t, c, p in MATERIALS])
    write("Torec.txt", ["%s`%s`%d`%s" % (t, c, w, money(p)) for t, c, w, p in EDGES])
    write("Shems.txt", ["`".join([name] + ["%s~%s" % (t, m[t]) for t in MATERIAL_TYPES + EDGE_TYPES])
                        for name, m in SCHEMES.items()])
    rules = []
    for rule, panels in RULES:
        for panel in panels:
            rules += rule_block(rule, panel)
    write("Rules.txt", rules)
    write("RSets.txt", ["%s|%d|%d|%d|%d|%s" % r for r in RULE_DEFAULTS])
    write("MarkUps.txt", [
        "Сборка тумбы|По коробам|Тумба напольная|450|true",
        "Сборка навесного шкафа|По коробам|Шкаф навесной|380|true",
        "Сборка пенала|По коробам|Пенал|900|true",
        "Упаковка|По коробам|Все|120|false",
        "Распил и кромление ЛДСП|По площади|ЛДСП-16|85,5|true",
        "Фрезеровка фасадов|По площади|МДФ-19|650|true",
        "Доставка|По площади|Все|20|true",
    ])
    write("Furn.txt", [
        "Петля накладная с доводчиком|185", "Ручка-скоба 128 мм|120,5",
        "Направляющие шариковые 450 мм|390", "Ножка регулируемая 100 мм|45",
        "Полкодержатель|3,2", "Конфирмат 7x50|2,1",
    ])
    write("Sheets.txt", ["%s`%s`%d`%d`%d`%d" % s for s in SHEETS])
    write("Paz.txt", ["35,5"])
    write("FromRalvex.txt", [
        "ДСП белое 16`ЛДСП-16 Белый`Белая",
        "ДСП бук 16`ЛДСП-16 Бук`Бук",
        "ДСП венге 16`ЛДСП-16 Венге`Венге",
        "Столешница бук`ЛДСП-22 Бук`Бук",
        "ДВП белое`ДВП Белый`Белая",
        "ДВП`ДВП Коричневый`Бук",
        "МДФ белый`МДФ-19 Белый`Белая",
        "Кромка белая 0,4`ПВХ-0,4 Белый`Белая",
        "Кромка белая 2`ПВХ-2 Белый`Белая",
        "Кромка бук 0,4`ПВХ-0,4 Бук`Бук",
        "Кромка бук 2`ПВХ-2 Бук`Бук",
        "Кромка венге 2`ПВХ-2 Венге`Венге",
        "Без кромки`Нет`",
    ])
    return 0


if __name__ == "__main__":
    sys.exit(main())
