#pragma once

#include "reports/LabelSheet.h"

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

    // The stored values; a stored sheet that does not fit an A4 page gives
    // the default one.
    static OutputSettings Load(const Settings &settings);
    void Store(Settings &settings) const;
};
