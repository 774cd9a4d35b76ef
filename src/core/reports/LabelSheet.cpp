#include "LabelSheet.h"

namespace {
constexpr double kPageWidth = 210.0;
constexpr double kPageHeight = 297.0;
constexpr double kSmallest = 20.0; // mm: room for a name and a barcode
}

bool LabelSheet::IsValid() const
{
    return columns >= 1 && rows >= 1 && width >= kSmallest && height >= kSmallest && left >= 0.0 && top >= 0.0
        && left + columns * width <= kPageWidth + 0.01 && top + rows * height <= kPageHeight + 0.01;
}
