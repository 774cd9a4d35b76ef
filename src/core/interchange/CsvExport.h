#pragma once

#include "core/base/Status.h"

#include <QStringList>

class TPanelList;
struct TMyTorec;

// The cut list as a CSV file that spreadsheets under a Russian locale and
// common panel optimizers import as they are: UTF-8 with a byte-order mark,
// fields separated by semicolons, a decimal comma, a header row in Russian,
// CR LF after every row. One row per panel line of the order.
namespace CsvExport {

inline const QString Caption = QStringLiteral("В CSV…");
inline const QString Filter = QStringLiteral("Таблица CSV (*.csv)");
inline const QString NoPanels = QStringLiteral("Нет панелей для экспорта!");

// An edge banding as its cell gives it: type and colour in one, the type
// alone when it has no colour ("Нет").
QString EdgeName(const TMyTorec *torec);
// The groove of a slot, as the panels tab names it (0 "Нет", 1 "По длине", 2 "По ширине").
QString GrooveName(int slot);

// Why the file is not written: with cut sizes, the panels whose cut size
// is below 1 mm; empty text when it can be.
QString Refusal(const TPanelList &order, bool cutSize);
// The header and one row per panel line, each a list of fields.
QList<QStringList> Rows(const TPanelList &order, bool cutSize);
// A field quoted when it holds a separator, a quote or a line break.
QString Field(const QString &text);
// The whole file, byte-order mark included.
QByteArray Bytes(const TPanelList &order, bool cutSize);
// Writes the file whole or not at all: a failed or refused export leaves the
// old file as it was.
Status Write(const QString &path, const TPanelList &order, bool cutSize);

} // namespace CsvExport
