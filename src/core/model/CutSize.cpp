#include "CutSize.h"

#include "TMyPanel.h"
#include "directories/TTorecList.h"

namespace {

int Thickness(const TMyTorec *torec)
{
    return torec ? torec->Width : 0;
}

} // namespace

CutSize CutSize::Of(const TMyPanel &p)
{
    return {p.Length - Thickness(p.Torec2) - Thickness(p.Torec3), p.Width - Thickness(p.Torec1) - Thickness(p.Torec4)};
}
