#pragma once

#include "core/reports/LabelSheet.h"

class Settings;

// The settings of the printed output beyond the four classic reports: cut
// sizes beside finished sizes, piece numbers on the cutting cards, the page
// footer and the label sheet. With the first three off, every report prints
// as it always did.
struct OutputSettings
{
    bool cutSize = false;
    bool pieceNumbers = false;
    bool footer = false;
    LabelSheet sheet;

    // The stored values. A stored sheet that cannot be printed is kept as it
    // is, not put back to the default behind the user's back: the labels
    // then say why they cannot be printed, and the settings show the sheet
    // to put right.
    static OutputSettings Load(const Settings &settings);
    void Store(Settings &settings) const;
};
