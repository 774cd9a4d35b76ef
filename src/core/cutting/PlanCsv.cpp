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

QByteArray Bytes(const CuttingPlan &plan)
{
    QByteArray bytes("\xEF\xBB\xBF");
    bytes += Header().toUtf8() + "\r\n";
    int number = 0;
    for (const MaterialPlan &material : plan.materials) {
        const QByteArray name = CsvExport::Field(material.job.group.Name()).toUtf8();
        for (const PlanSheet &sheet : material.sheets) {
            ++number;
            const QByteArray offcut =
                ';' + CsvExport::Field(material.job.sheets.value(sheet.stock).OffcutText()).toUtf8() + "\r\n";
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
