#pragma once

#include "CutList.h"
#include "core/base/Status.h"

#include <QByteArray>

// Reads a cut list in the form "Экспорт" → "В CSV…" writes it, also after a
// spreadsheet has saved it again: columns are found by their header, fields
// separated by semicolons (or the tabs or commas the header shows) may be
// quoted, numbers take a decimal comma or a point, and a file that is not
// UTF-8 is read in code page 1251. "Длина, мм",
// "Ширина, мм" and "Количество" must be there; "Номера деталей",
// "Название", "Материал", "Цвет", "Длина раскроя, мм" and "Ширина раскроя, мм"
// are used when present (the cut sizes before the finished ones), and rows
// whose "В раскрой" says "Нет" stay out, as they do from an order. Rows name
// their material by type and colour, in any letter case; rows without one
// make a group of their own. The user's piece numbers are kept, and those two
// rows share are named in the list's warnings.
namespace CutListCsv {

Status Read(const QString &path, CutList *list);
// The same on the file's bytes; errors name the row (the header is row 1).
Status Parse(const QByteArray &bytes, CutList *list);

} // namespace CutListCsv
