#pragma once

#include "CuttingLimits.h"

// How the workshop cuts its sheets: each field is one value of the page
// "Раскрой" of the settings, starting at its default (`CuttingLimits`).
struct CuttingSettings
{
    // The sheet of a material the sheet directory does not name.
    int sheetLength = CuttingLimits::SheetLength.initial;
    int sheetWidth = CuttingLimits::SheetWidth.initial;
    // Its pieces keep their length along the sheet's length: most boards
    // have a decor with a direction, and a turned piece is a spoiled one.
    bool sheetTexture = CuttingLimits::SheetTexture;
    int kerf = CuttingLimits::Kerf.initial; // "Ширина реза пилы"
    int trim = CuttingLimits::Trim.initial; // "Обрезка кромки листа", on each side
    int stages = CuttingLimits::Stages.initial; // a piece may have one trimming cut besides
    // The smallest leftover worth keeping, either way round.
    int offcutLength = CuttingLimits::OffcutLength.initial;
    int offcutWidth = CuttingLimits::OffcutWidth.initial;
    double seconds = CuttingLimits::Seconds.initial; // time limit of a layout
    // The saw gets the cut sizes (less the edge bandings' thickness) rather
    // than the finished ones.
    bool cutSizes = false;
    // "Использовать остатки": a material's offcuts in stock are taken before
    // its new sheets.
    bool useOffcuts = CuttingLimits::UseOffcuts;

    bool operator==(const CuttingSettings &) const = default;
};
