#include "CuttingRequest.h"

#include "core/directories/TSheetList.h"

#include <QHash>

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
        stocks.append(stock);
    }
    return stocks;
}

QString DefaultSheetWarning(const QStringList &materials, const CuttingSettings &settings)
{
    return QStringLiteral("лист по умолчанию для %1: %2 × %3 мм (в «%4» нет листов %5)")
        .arg(materials.join(QStringLiteral(", ")))
        .arg(settings.sheetLength)
        .arg(settings.sheetWidth)
        .arg(TSheetList::FileName,
             materials.size() == 1 ? QStringLiteral("этого материала") : QStringLiteral("этих материалов"));
}

} // namespace

CuttingRequest CuttingRequest::Make(const CutList &list, const TSheetList &sheets, const CuttingSettings &settings,
                                    const Overrides &overrides)
{
    CuttingRequest request;
    request.settings = settings;
    QHash<const TMySheet *, int> pools;
    QStringList byDefault;
    for (const CutGroup &group : list.groups) {
        CuttingJob job;
        job.group = group;
        job.sheets = DirectorySheets(group, sheets, &pools);
        if (job.sheets.isEmpty() && !overrides.sheet)
            byDefault.append(u'«' + job.group.Name() + u'»');
        if (job.sheets.isEmpty())
            job.sheets.append(SheetStock{settings.sheetLength, settings.sheetWidth, 0, settings.sheetTexture});
        if (overrides.sheet) {
            const bool texture = job.sheets.first().texture;
            job.sheets = {SheetStock{overrides.sheet->length, overrides.sheet->width, 0, texture}};
        }
        if (overrides.rotate) {
            for (SheetStock &sheet : job.sheets)
                sheet.texture = !*overrides.rotate;
        }
        request.jobs.append(job);
    }
    if (!byDefault.isEmpty())
        request.warnings.append(DefaultSheetWarning(byDefault, settings));
    return request;
}
