#pragma once

#include "CutStage.h"
#include "GuillotineSolution.h"

#include <cstddef>

// Walks one sheet of a layout in the order the saw works it and reports, in
// real millimetres from the corner of the trimmed sheet: every piece, every
// cut and every leftover. A cut is a band of one kerf; `along` is true for a
// cut parallel to the sheet's length. A part that ends exactly at the trimmed
// edge needs no cut there; a leftover the kerf turns to dust is not reported.
struct WalkCut
{
    int stage = 0; // CutStage: Rip to PieceTrim
    bool along = true;
    int x = 0;
    int y = 0;
    int length = 0; // how far the cut runs
};

struct WalkRect
{
    int x = 0;
    int y = 0;
    int length = 0;
    int width = 0;
};

template <typename OnPiece, typename OnCut, typename OnLeftover>
void WalkSheet(const GuillotineProblem &problem, const GuillotineSolution &solution, int sheetIndex, OnPiece &&onPiece,
               OnCut &&onCut, OnLeftover &&onLeftover)
{
    const int k = problem.kerf;
    const GuillotineSolution::Sheet &sheet = solution.sheets[static_cast<std::size_t>(sheetIndex)];
    const int sheetLength = problem.sheets[static_cast<std::size_t>(sheet.type)].length;
    const int sheetWidth = problem.sheets[static_cast<std::size_t>(sheet.type)].width;
    const bool threeStages = problem.stages >= 3;
    int y = 0;
    for (int s = sheet.first; s < sheet.first + sheet.count; ++s) {
        const GuillotineSolution::Strip &strip = solution.strips[static_cast<std::size_t>(s)];
        int x = 0;
        for (int t = strip.first; t < strip.first + strip.count; ++t) {
            const GuillotineSolution::Stack &stack = solution.stacks[static_cast<std::size_t>(t)];
            int z = y;
            for (int p = stack.first; p < stack.first + stack.count; ++p) {
                const GuillotineSolution::Piece &piece = solution.pieces[static_cast<std::size_t>(p)];
                const int length = problem.LengthOn(piece.item, piece.turned);
                const int width = problem.WidthOn(piece.item, piece.turned);
                onPiece(p, x, z, length - k, width - k);
                if (z + width < y + strip.width)
                    onCut(WalkCut{threeStages ? CutStage::StackCut : CutStage::PieceTrim, true, x, z + width - k,
                                  stack.length - k});
                if (length < stack.length) {
                    onCut(WalkCut{CutStage::PieceTrim, false, x + length - k, z, width - k});
                    if (stack.length - k - length > 0)
                        onLeftover(WalkRect{x + length, z, stack.length - k - length, width - k});
                }
                z += width;
            }
            if (z < y + strip.width - k)
                onLeftover(WalkRect{x, z, stack.length - k, y + strip.width - k - z});
            if (x + stack.length < sheetLength)
                onCut(WalkCut{CutStage::Crosscut, false, x + stack.length - k, y, strip.width - k});
            x += stack.length;
        }
        if (x < sheetLength - k)
            onLeftover(WalkRect{x, y, sheetLength - k - x, strip.width - k});
        if (y + strip.width < sheetWidth)
            onCut(WalkCut{CutStage::Rip, true, 0, y + strip.width - k, sheetLength - k});
        y += strip.width;
    }
    if (y < sheetWidth - k)
        onLeftover(WalkRect{0, y, sheetLength - k, sheetWidth - k - y});
}
