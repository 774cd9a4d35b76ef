#include "PlanCsv.h"

#include "core/interchange/CsvExport.h"
#include "core/base/DurableSave.h"

namespace PlanCsv {

QString Header()
{
    return Columns() + QStringLiteral(";Остаток");
}

QString Columns()
{
    return QStringLiteral("Лист;Материал;Длина листа;Ширина листа;Деталь;Название;X;Y;Длина;Ширина;Повёрнута");
}

namespace {

// Pieces of several orders laid out together: each row names its order.
bool OfSeveralOrders(const CuttingPlan &plan)
{
    for (const MaterialPlan &material : plan.materials) {
        for (const CutLine &line : material.job.group.lines) {
            if (line.input > 0)
                return true;
        }
    }
    return false;
}

} // namespace

QByteArray Bytes(const CuttingPlan &plan)
{
    const bool orders = OfSeveralOrders(plan);
    QByteArray bytes("\xEF\xBB\xBF");
    // The order's column last, where readers of one order's plan by position still find theirs.
    bytes += Header().toUtf8() + (orders ? ";" + OrderColumn.toUtf8() : QByteArray()) + "\r\n";
    int number = 0;
    for (const MaterialPlan &material : plan.materials) {
        const QByteArray name = CsvExport::Field(material.job.group.Name()).toUtf8();
        for (const PlanSheet &sheet : material.sheets) {
            ++number;
            const QByteArray offcut =
                ';' + CsvExport::Field(material.job.sheets.value(sheet.stock).OffcutText()).toUtf8();
            const QByteArray sheetFields = QByteArray::number(number) + ';' + name + ';'
                                           + QByteArray::number(sheet.length) + ';' + QByteArray::number(sheet.width)
                                           + ';';
            for (const PlacedPiece &p : sheet.pieces) {
                const CutLine &line = material.job.group.lines.at(p.line);
                bytes += sheetFields;
                bytes +=
                    CsvExport::Field(line.Number(p.copy)).toUtf8() + ';' + CsvExport::Field(line.name).toUtf8() + ';';
                bytes += QByteArray::number(p.x) + ';' + QByteArray::number(p.y) + ';' + QByteArray::number(p.length)
                         + ';' + QByteArray::number(p.width) + ';' + (p.turned ? "1" : "0") + offcut;
                if (orders)
                    bytes += ';' + CsvExport::Field(line.order).toUtf8();
                bytes += "\r\n";
            }
        }
    }
    return bytes;
}

Status Write(const QString &path, const CuttingPlan &plan)
{
    return DurableSave::Write(path, Bytes(plan));
}

} // namespace PlanCsv
