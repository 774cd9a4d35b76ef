/*
 * Writes the table of cuts. Fill emits a header with a byte-order mark and then, sheet by sheet,
 * the rows a CutSequence builds, through a write callback. Bytes collects those rows in memory,
 * and Write streams them into DurableSave.
 */
#include "CutsCsv.h"

#include "CutSequence.h"
#include "core/base/DurableSave.h"
#include "core/interchange/CsvExport.h"

#include <QIODevice>

#include <functional>

namespace CutsCsv {

QString Header()
{
    return QStringLiteral("Лист;Рез;Ступень;Направление;X1;Y1;X2;Y2;Длина;Результат");
}

namespace {

QByteArray SheetRows(const MaterialPlan &material, const PlanSheet &sheet, int number, int kerf)
{
    // Static, so each direction's text is converted to UTF-8 once and reused for every row.
    static const QByteArray along = CutSequence::Direction(true).toUtf8();
    static const QByteArray across = CutSequence::Direction(false).toUtf8();
    const QByteArray sheetField = QByteArray::number(number) + ';';
    const CutSequence sequence(sheet, kerf);
    QByteArray bytes;
    for (const CutSequence::Cut &c : sequence.Cuts()) {
        // Only the result column, which can hold commas and free text, goes through
        // CsvExport::Field; the numbers are written bare.
        bytes += sheetField + QByteArray::number(c.number) + ';' + QByteArray::number(c.cut.stage) + ';'
                 + (c.cut.along ? along : across) + ';' + QByteArray::number(c.cut.x) + ';'
                 + QByteArray::number(c.cut.y) + ';' + QByteArray::number(c.X2()) + ';' + QByteArray::number(c.Y2())
                 + ';' + QByteArray::number(c.cut.length) + ';'
                 + CsvExport::Field(sequence.Result(c, material.job.group)).toUtf8() + "\r\n";
    }
    return bytes;
}

// Each sheet's rows in turn, so that a plan of many sheets is never held as text.
bool Fill(const CuttingPlan &plan, const std::function<bool(const QByteArray &)> &write)
{
    // The three bytes are the UTF-8 byte-order mark. Fill stops at the first write that returns
    // false.
    if (!write("\xEF\xBB\xBF" + Header().toUtf8() + "\r\n"))
        return false;
    int number = 0;
    for (const MaterialPlan &material : plan.materials) {
        for (const PlanSheet &sheet : material.sheets) {
            // Sheets are numbered from 1 across the whole plan: if the first material has two
            // sheets, the next material's first sheet is 3.
            if (!write(SheetRows(material, sheet, ++number, plan.kerf)))
                return false;
        }
    }
    return true;
}

} // namespace

QByteArray Bytes(const CuttingPlan &plan)
{
    QByteArray bytes;
    // The collector always returns true, so Fill never stops early here.
    Fill(plan, [&](const QByteArray &rows) {
        bytes += rows;
        return true;
    });
    return bytes;
}

Status Write(const QString &path, const CuttingPlan &plan)
{
    // The device keeps its first failure, and the save reports it.
    bool filled = false;
    return DurableSave::Write(
        path,
        [&](QIODevice &device) {
            return Fill(plan, [&](const QByteArray &rows) {
                // The write's result is not checked here; the lambda returns true whatever it is.
                device.write(rows);
                return true;
            });
        },
        &filled);
}

} // namespace CutsCsv
