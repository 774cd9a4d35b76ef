#pragma once

// The stage of a saw cut, in the saw's order of work: the edge trims of a
// sheet, the rips along the whole sheet into strips (the first stage), the
// crosscuts of a strip into stacks, the cuts of a stack into pieces, and the
// one trimming cut a piece may need after the last stage. A number, not an
// enum: the saw's list (CUTS.csv) and the cutting cards print it, the order
// of work sorts by it, and its parity tells a cut's direction.
namespace CutStage {

inline constexpr int EdgeTrim = 0;
inline constexpr int Rip = 1;
inline constexpr int Crosscut = 2;
inline constexpr int StackCut = 3;
inline constexpr int PieceTrim = 4;

} // namespace CutStage
