#pragma once

#include "CutList.h"
#include "CuttingSettings.h"

#include <optional>

class TOffcutList;
class TSheetList;

// A sheet size a material is cut from.
struct SheetStock
{
    int length = 0;
    int width = 0;
    int count = 0; // in stock; 0: as many as needed
    bool texture = true; // pieces keep their length along the sheet's
    // The line of the sheet directory whose stock this is, shared with the
    // other materials that draw on it (a line for every colour); -1: none.
    int pool = -1;
    // Where the sheet is written, for a recording of the cut: its line of
    // the sheet directory (-1: the default sheet or one given for the run),
    // or its line of the offcut directory when it is an offcut (-1: none).
    int sheetLine = -1;
    int offcutLine = -1;
    // The colour that line names (empty: any colour of the type): with its
    // size and texture what finds the line again when lines have moved.
    QString lineColour{};
    QString from{}; // the order an offcut was left over from
    // The sheet of the settings, the sheet directory naming none for the material.
    bool byDefault = false;

    long long Area() const { return static_cast<long long>(length) * width; }
    bool IsOffcut() const { return offcutLine >= 0; }
    // An offcut's sides were sawn when it was cut off: only a new sheet's
    // factory edges are trimmed.
    int EdgeTrim(int trim) const { return IsOffcut() ? 0 : trim; }
    // How the plan names an offcut sheet: "Остаток 2780 × 842 из «Кухня»";
    // empty for a new sheet.
    QString OffcutText() const;
};

// One material's pieces and the sheets they may be cut from.
struct CuttingJob
{
    CutGroup group;
    QList<SheetStock> sheets;
};

// Everything a layout needs, with no files and no windows behind it.
struct CuttingRequest
{
    CuttingSettings settings;
    QList<CuttingJob> jobs;

    // Instead of what the sheet directory says, for every material: one sheet
    // size as many as needed, and whether pieces may turn.
    struct Overrides
    {
        std::optional<SheetStock> sheet;
        std::optional<bool> rotate;
    };

    // The jobs of a cut list: each material's sheets from the directory
    // (none given: the default sheet of the settings), then the overrides.
    static CuttingRequest Make(const CutList &list, const TSheetList &sheets, const CuttingSettings &settings,
                               const Overrides &overrides = {});
    // The same, each material's offcuts of the offcut directory (when the
    // settings use them) before its sheets: one stock per line, the largest
    // first, cut with the texture of the material's sheets.
    static CuttingRequest Make(const CutList &list, const TSheetList &sheets, const TOffcutList &offcuts,
                               const CuttingSettings &settings, const Overrides &overrides = {});
};
