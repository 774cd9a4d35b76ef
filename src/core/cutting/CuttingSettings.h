#pragma once

// How the workshop cuts its sheets. These are the defaults of the page
// "Раскрой" of the settings, whose values will be kept in the window-state
// file beside the other settings; each field is one value of that page.
struct CuttingSettings
{
    // The sheet of a material the sheet directory does not name.
    int sheetLength = 2800;
    int sheetWidth = 2070;
    // Its pieces keep their length along the sheet's length: most boards
    // have a decor with a direction, and a turned piece is a spoiled one.
    bool sheetTexture = true;
    int kerf = 4; // "Ширина реза пилы"
    int trim = 10; // "Обрезка кромки листа", on each side
    int stages = 3; // 3, or 2; a piece may have one trimming cut besides
    // The smallest leftover worth keeping, either way round.
    int offcutLength = 300;
    int offcutWidth = 300;
    double seconds = 2.0; // time limit of a layout
    // The saw gets the cut sizes (less the edge bandings' thickness) rather
    // than the finished ones.
    bool cutSizes = false;
    // "Использовать остатки": a material's offcuts in stock are taken before
    // its new sheets.
    bool useOffcuts = true;
};
