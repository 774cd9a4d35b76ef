#pragma once

#include "GuillotineProblem.h"

#include <cstddef>
#include <vector>

// A layout of the pieces on sheets in the panel saw's order: a sheet is cut
// along its length into strips (first stage), a strip across into stacks
// (second stage), a stack along the length into pieces (third stage), and a
// piece shorter than its stack loses the rest by one trimming cut. With two
// stages every stack holds one piece, whose trimming cut then runs along the
// length. Sizes are the problem's, a kerf included; each part lists its
// children as a range of the next array, so sheets can be put in another
// order without moving anything else.
struct GuillotineSolution
{
    struct Piece
    {
        int item = 0;
        bool turned = false;
    };
    struct Stack
    {
        int length = 0; // along the sheet's length: its longest piece
        int first = 0;
        int count = 0;
    };
    struct Strip
    {
        int width = 0; // across the sheet: its widest stack
        int first = 0;
        int count = 0;
    };
    struct Sheet
    {
        int type = 0;
        int first = 0;
        int count = 0;
    };

    std::vector<Sheet> sheets;
    std::vector<Strip> strips;
    std::vector<Stack> stacks;
    std::vector<Piece> pieces;

    bool IsEmpty() const { return sheets.empty(); }
    void Clear();
    long long Cost(const GuillotineProblem &problem) const;
    long long PieceArea(const GuillotineProblem &problem, int sheet) const;
    int PieceCount() const { return static_cast<int>(pieces.size()); }
    // The pieces on one sheet, counted by item (added to `items`).
    void AddPieces(int sheet, std::vector<int> *items) const;
    // Sheets used of each sheet type.
    std::vector<int> SheetsUsed(const GuillotineProblem &problem) const;
    // The sheets from the fullest to the emptiest, then the one of the last
    // few with the largest usable offcut moved to the end: what is left over
    // stays on the last sheet.
    void PutLeftoverLast(const GuillotineProblem &problem);
    // Puts the sheets of another solution in place of sheet `at`; the
    // arrays then hold only what the sheets reach.
    void ReplaceSheet(int at, const GuillotineSolution &other);
    // Copies sheet `sheet` of another solution, with its strips, stacks and
    // pieces, to the end.
    void AppendSheet(const GuillotineSolution &from, int sheet);

private:
    // Calls `visit` with each piece on one sheet.
    template <typename Visit>
    void ForEachPiece(int sheet, Visit visit) const
    {
        const Sheet &s = sheets[static_cast<std::size_t>(sheet)];
        for (int i = s.first; i < s.first + s.count; ++i) {
            const Strip &strip = strips[static_cast<std::size_t>(i)];
            for (int j = strip.first; j < strip.first + strip.count; ++j) {
                const Stack &stack = stacks[static_cast<std::size_t>(j)];
                for (int p = stack.first; p < stack.first + stack.count; ++p)
                    visit(pieces[static_cast<std::size_t>(p)]);
            }
        }
    }
};

// What makes one layout better than another, in this order: lower cost of
// the sheets (their number when all are alike), fewer sheets, a larger
// usable offcut on the last sheet, fewer cuts.
struct GuillotineScore
{
    long long cost = 0;
    int sheets = 0;
    long long offcut = 0; // area of the largest usable offcut on the last sheet
    int cuts = 0;

    static GuillotineScore Of(const GuillotineProblem &problem, const GuillotineSolution &solution);
    bool BetterThan(const GuillotineScore &other) const;
};

// The cuts and leftovers of one sheet, from its structure alone.
struct SheetCutting
{
    int cuts = 0;
    long long cutLength = 0; // millimetres of real cuts, the kerf not counted twice
    long long offcut = 0; // the largest usable leftover's area

    static SheetCutting Of(const GuillotineProblem &problem, const GuillotineSolution &solution, int sheet);
};
