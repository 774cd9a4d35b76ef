#pragma once

#include "core/directories/TSheetList.h"

// The settings of a layout, each with its default and the least and most it
// may be, in one table: the page "Раскрой", "Ralvex3.ini", the layout
// command's options, its usage text and its messages all read them here.
namespace CuttingLimits {

template <typename T>
struct Limit
{
    T initial; // while nothing else is said
    T low;
    T high;
    const char16_t *unit; // as the messages write it
    bool aboveLow = false; // `low` itself is not allowed

    constexpr bool Holds(T value) const { return (aboveLow ? value > low : value >= low) && value <= high; }
};

// The sheet of a material the sheet directory does not name: a common board
// size; held to what the sheet directory takes.
inline constexpr Limit<int> SheetLength{2800, TMySheet::SizeMin, TMySheet::SizeMax, u"мм"};
inline constexpr Limit<int> SheetWidth{2070, TMySheet::SizeMin, TMySheet::SizeMax, u"мм"};
// A panel saw's blade; wider than any blade is a typing slip.
inline constexpr Limit<int> Kerf{4, 0, 50, u"мм"};
// Off each edge of a sheet, whose factory edges are seldom clean.
inline constexpr Limit<int> Trim{10, 0, 500, u"мм"};
// Rips, crosscuts and the cuts of a stack; a piece may have one trimming cut besides.
inline constexpr Limit<int> Stages{3, 2, 3, u""};
// The smallest leftover worth keeping, either way round.
inline constexpr Limit<int> OffcutLength{300, 0, TMySheet::SizeMax, u"мм"};
inline constexpr Limit<int> OffcutWidth{300, 0, TMySheet::SizeMax, u"мм"};
// The time limit of a layout: any time above none, an hour at most.
inline constexpr Limit<double> Seconds{2.0, 0.0, 3600.0, u"с", true};
// The page shows the time in tenths: the least it offers is one.
inline constexpr double SecondsOnPage = 0.1;
// Pieces keep their length along the sheet's (most boards have a decor with
// a direction), and the offcuts in stock go first.
inline constexpr bool SheetTexture = true;
inline constexpr bool UseOffcuts = true;

} // namespace CuttingLimits
