#include "LabelSheet.h"

namespace {
constexpr double kPageWidth = 210.0;
constexpr double kPageHeight = 297.0;
// mm: room for the texts, the sketch and a barcode
constexpr double kNarrowest = 40.0;
constexpr double kLowest = 30.0;
}

bool LabelSheet::IsValid() const
{
    return columns >= 1 && rows >= 1 && width >= kNarrowest && height >= kLowest && left >= 0.0 && top >= 0.0
        && left + columns * width <= kPageWidth + 0.01 && top + rows * height <= kPageHeight + 0.01;
}
