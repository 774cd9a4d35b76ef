#pragma once

#include "core/cutting/CuttingSettings.h"
#include "core/directories/TSheetList.h"

class Settings;

// The limits of what the settings of a layout may hold; the command line's
// options are held to the same.
namespace CuttingLimits {
inline constexpr int SheetMin = TMySheet::SizeMin;
inline constexpr int SheetMax = TMySheet::SizeMax;
inline constexpr int KerfMax = 50;
inline constexpr int TrimMax = 500;
inline constexpr int OffcutMax = 100000;
inline constexpr double SecondsMax = 3600.0;
} // namespace CuttingLimits

// The settings of a cutting layout as "Ralvex3.ini" holds them: what the
// window's layout and the layout command start from. A value missing or
// out of its limits (a file edited by hand) is taken at its default, so a
// bad line never stops a layout.
CuttingSettings StoredCuttingSettings(const Settings &settings);
void StoreCuttingSettings(const CuttingSettings &cutting, Settings &settings);
