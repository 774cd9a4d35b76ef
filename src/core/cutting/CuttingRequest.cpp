#include "CuttingRequest.h"

#include "core/directories/TOffcutList.h"
#include "core/directories/TSheetList.h"

#include <QHash>

#include <algorithm>

namespace {

// The sheets the directory names for the group, each counted stock with the
// pool that all materials drawing on that line share.
QList<SheetStock> DirectorySheets(const CutGroup &group, const TSheetList &sheets, QHash<const TMySheet *, int> *pools)
{
    QList<SheetStock> stocks;
    for (const TMySheet *sheet : sheets.SheetsFor(group.type, group.colour)) {
        int pool = -1;
        if (sheet->Count > 0) {
            if (!pools->contains(sheet))
                pools->insert(sheet, static_cast<int>(pools->size()));
            pool = pools->value(sheet);
        }
        SheetStock stock{sheet->Length, sheet->Width, sheet->Count, sheet->Texture, pool};
        stock.sheetLine = sheets.IndexOf(sheet);
        stock.lineColour = sheet->NShem;
        stocks.append(stock);
    }
    return stocks;
}

// The offcuts of the group, each line a stock of its own; a line that
// materials named in another letter case both find is one stock they share.
QList<SheetStock> Offcuts(const CutGroup &group, const TOffcutList &offcuts, bool texture, QHash<int, int> *pools,
                          int firstPool)
{
    QList<SheetStock> stocks;
    for (const int line : offcuts.LinesFor(group.type, group.colour)) {
        const TMyOffcut &offcut = offcuts.Item(line);
        if (!pools->contains(line))
            pools->insert(line, firstPool + static_cast<int>(pools->size()));
        SheetStock stock{offcut.Length, offcut.Width, offcut.Count, texture, pools->value(line)};
        stock.offcutLine = line;
        stock.from = offcut.Order;
        stocks.append(stock);
    }
    // Among offcuts that serve alike, the search keeps the first it tried.
    std::stable_sort(stocks.begin(), stocks.end(),
                     [](const SheetStock &a, const SheetStock &b) { return a.Area() > b.Area(); });
    return stocks;
}

} // namespace

QString SheetStock::OffcutText() const
{
    if (!IsOffcut())
        return {};
    const QString text = QStringLiteral("Остаток %1 × %2").arg(length).arg(width);
    return from.isEmpty() ? text : text + QStringLiteral(" из «%1»").arg(from);
}

CuttingRequest CuttingRequest::Make(const CutList &list, const TSheetList &sheets, const CuttingSettings &settings,
                                    const Overrides &overrides)
{
    return Make(list, sheets, TOffcutList(), settings, overrides);
}

CuttingRequest CuttingRequest::Make(const CutList &list, const TSheetList &sheets, const TOffcutList &offcuts,
                                    const CuttingSettings &settings, const Overrides &overrides)
{
    CuttingRequest request;
    request.settings = settings;
    QHash<const TMySheet *, int> pools;
    QHash<int, int> offcutPools;
    for (const CutGroup &group : list.groups) {
        CuttingJob job;
        job.group = group;
        job.sheets = DirectorySheets(group, sheets, &pools);
        if (job.sheets.isEmpty()) {
            SheetStock sheet{settings.sheetLength, settings.sheetWidth, 0, settings.sheetTexture};
            sheet.byDefault = true;
            job.sheets.append(sheet);
        }
        if (overrides.sheet) {
            const bool texture = job.sheets.first().texture;
            job.sheets = {SheetStock{overrides.sheet->length, overrides.sheet->width, 0, texture}};
        }
        if (overrides.rotate) {
            for (SheetStock &sheet : job.sheets)
                sheet.texture = !*overrides.rotate;
        }
        if (settings.useOffcuts)
            job.sheets = Offcuts(group, offcuts, job.sheets.first().texture, &offcutPools, sheets.Count()) + job.sheets;
        request.jobs.append(job);
    }
    return request;
}
