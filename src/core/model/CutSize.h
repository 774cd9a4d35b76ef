#pragma once

struct TMyPanel;

// The size a piece is sawn to when its edge bandings are glued on afterwards:
// the length less the thickness of the bandings on the two width sides (2 and
// 3), the width less those on the two length sides (1 and 4). The costing
// keeps pricing the finished size.
struct CutSize
{
    int length = 0;
    int width = 0;

    static CutSize Of(const TMyPanel &panel);
};
