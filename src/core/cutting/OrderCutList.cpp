#include "OrderCutList.h"

#include "core/directories/TMaterList.h"
#include "core/directories/TTorecList.h"
#include "core/model/CutSize.h"
#include "core/model/TPanelList.h"
#include "core/model/PieceNumbers.h"

namespace OrderCutList {

CutList From(const TPanelList &order, bool cutSizes, QStringList *problems)
{
    CutList list;
    const PieceNumbers numbers(order);
    for (int i = 0; i < order.Count(); ++i) {
        const TMyPanel &panel = order.Item(i);
        if (!panel.Cutting || panel.Kol <= 0 || !panel.Mater)
            continue;
        CutLine line;
        // Named as the export to the optimizer names it.
        line.name = panel.KName.isEmpty() ? panel.Name : panel.Name + u'/' + panel.KName;
        const CutSize cut = cutSizes ? CutSize::Of(panel) : CutSize{panel.Length, panel.Width};
        line.length = cut.length;
        line.width = cut.width;
        line.count = panel.Kol;
        line.firstNumber = numbers.First(i);
        line.row = i + 1;
        const TMyTorec *sides[] = {panel.Torec1, panel.Torec2, panel.Torec3, panel.Torec4};
        for (int side = 0; side < 4; ++side)
            line.banded[side] = sides[side] && (sides[side]->Width > 0 || sides[side]->Price > 0.0);
        if (line.length <= 0 || line.width <= 0) {
            problems->append(QStringLiteral("Деталь %1 «%2»: размер для раскроя %3 × %4 мм")
                                 .arg(numbers.Range(i), line.name)
                                 .arg(line.length)
                                 .arg(line.width));
            continue;
        }
        list.Group(panel.Mater->NMater, panel.Mater->NShem).lines.append(line);
    }
    return list;
}

} // namespace OrderCutList
