#pragma once

#include <vector>

// One material's cutting problem in the saw's own terms. Every size here is
// the real size plus one kerf: a row of pieces with a cut between each two
// then fits a trimmed sheet exactly when the enlarged sizes add up to at most
// the trimmed sheet plus one kerf, so the search never has to think about
// kerfs again. Lengths run along the sheet's length, where the first-stage
// cuts go; widths across it.
struct GuillotineItem
{
    int length = 0;
    int width = 0;
    int count = 0;
};

struct GuillotineSheet
{
    int length = 0; // the trimmed sheet plus one kerf
    int width = 0;
    int count = 0; // sheets in stock; 0 = as many as needed
    bool turn = false; // pieces may lie turned on this sheet
    // The whole sheet's area, what it costs in square millimetres; 0 for an
    // offcut in stock, taken before any sheet that costs something.
    long long cost = 0;
};

struct GuillotineProblem
{
    std::vector<GuillotineItem> items;
    std::vector<GuillotineSheet> sheets;
    int stages = 3; // 2 or 3, not counting the one trimming cut of a piece
    int kerf = 0;
    // A leftover is worth keeping when it is at least this large (either way round).
    int offcutLength = 0;
    int offcutWidth = 0;

    // The piece's length and width as it lies on the sheet.
    int LengthOn(int item, bool turned) const { return turned ? items[item].width : items[item].length; }
    int WidthOn(int item, bool turned) const { return turned ? items[item].length : items[item].width; }
    bool FitsOn(int item, bool turned, int sheet) const
    {
        return LengthOn(item, turned) <= sheets[sheet].length && WidthOn(item, turned) <= sheets[sheet].width
               && (!turned || sheets[sheet].turn);
    }
    // True when the piece lies on some sheet of the problem, either way the sheets allow.
    bool FitsSomewhere(int item) const;
    long long ItemArea(int item) const { return static_cast<long long>(items[item].length) * items[item].width; }
    bool UsableOffcut(int length, int width) const;
};
