#include "CuttingRequest.h"

#include "core/directories/TSheetList.h"

CuttingRequest CuttingRequest::Make(const CutList &list, const TSheetList &sheets, const CuttingSettings &settings,
                                    const Overrides &overrides)
{
    CuttingRequest request;
    request.settings = settings;
    for (const CutGroup &group : list.groups) {
        CuttingJob job;
        job.group = group;
        for (const TMySheet *sheet : sheets.SheetsFor(group.type, group.colour))
            job.sheets.append(SheetStock{sheet->Length, sheet->Width, sheet->Count, sheet->Texture});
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
    return request;
}
