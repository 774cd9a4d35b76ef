#include "CuttingPlan.h"

#include "core/directories/TSheetList.h"

#include <algorithm>

PlanRect PlanSheet::Extent() const
{
    int left = 0;
    int top = 0;
    for (const PlanCut &cut : cuts) {
        left = std::min(left, cut.x);
        top = std::min(top, cut.y);
    }
    return PlanRect{left, top, length - left, width - top};
}

qint64 PlanSheet::PieceArea() const
{
    qint64 area = 0;
    for (const PlacedPiece &piece : pieces)
        area += static_cast<qint64>(piece.length) * piece.width;
    return area;
}

qint64 MaterialPlan::PieceArea() const
{
    qint64 area = 0;
    for (const PlanSheet &sheet : sheets)
        area += sheet.PieceArea();
    return area;
}

qint64 MaterialPlan::SheetArea() const
{
    qint64 area = 0;
    for (const PlanSheet &sheet : sheets)
        area += sheet.Area();
    return area;
}

double MaterialPlan::Yield() const
{
    const qint64 sheetArea = SheetArea();
    return sheetArea > 0 ? 100.0 * static_cast<double>(PieceArea()) / static_cast<double>(sheetArea) : 0.0;
}

int MaterialPlan::Cuts() const
{
    int cuts = 0;
    for (const PlanSheet &sheet : sheets)
        cuts += static_cast<int>(sheet.cuts.size());
    return cuts;
}

qint64 MaterialPlan::CutLength() const
{
    qint64 length = 0;
    for (const PlanSheet &sheet : sheets) {
        for (const PlanCut &cut : sheet.cuts)
            length += cut.length;
    }
    return length;
}

QList<PlanRect> MaterialPlan::Offcuts() const
{
    QList<PlanRect> offcuts;
    for (const PlanSheet &sheet : sheets)
        offcuts += sheet.offcuts;
    return offcuts;
}

QStringList CuttingPlan::Problems() const
{
    QStringList problems;
    for (const MaterialPlan &material : materials)
        problems += material.problems;
    return problems;
}

int CuttingPlan::SheetCount() const
{
    int sheets = 0;
    for (const MaterialPlan &material : materials)
        sheets += static_cast<int>(material.sheets.size());
    return sheets;
}

QString CuttingPlan::DefaultSheetWarning() const
{
    QStringList names;
    const SheetStock *sheet = nullptr;
    for (const MaterialPlan &material : materials) {
        const auto byDefault = std::find_if(material.job.sheets.cbegin(), material.job.sheets.cend(),
                                            [](const SheetStock &stock) { return stock.byDefault; });
        if (byDefault == material.job.sheets.cend())
            continue;
        const bool cut = std::any_of(material.sheets.cbegin(), material.sheets.cend(),
                                     [&](const PlanSheet &s) { return material.job.sheets.at(s.stock).byDefault; });
        if (cut || !material.problems.isEmpty()) {
            names.append(u'«' + material.job.group.Name() + u'»');
            sheet = &*byDefault;
        }
    }
    if (names.isEmpty())
        return {};
    return QStringLiteral("лист по умолчанию для %1: %2 × %3 мм (в «%4» нет листов %5)")
        .arg(names.join(QStringLiteral(", ")))
        .arg(sheet->length)
        .arg(sheet->width)
        .arg(TSheetList::FileName,
             names.size() == 1 ? QStringLiteral("этого материала") : QStringLiteral("этих материалов"));
}
