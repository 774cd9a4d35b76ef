#include "CutSize.h"

#include "core/base/ReasonMessage.h"
#include "TPanelList.h"
#include "core/directories/TTorecList.h"

namespace {

qint64 Thickness(const TMyTorec *torec)
{
    return torec ? torec->Width : 0;
}

} // namespace

CutSize CutSize::Of(const TMyPanel &p)
{
    return {p.Length - Thickness(p.Torec2) - Thickness(p.Torec3), p.Width - Thickness(p.Torec1) - Thickness(p.Torec4)};
}

QString CutSize::PanelText(const TMyPanel &panel, qsizetype line, const CutSize &size)
{
    return ReasonMessage::PanelInOrder(panel.Name, panel.KName, line) + QStringLiteral(": ")
           + QString::number(size.length) + QStringLiteral(" × ") + QString::number(size.width);
}

QString CutSize::Refusal(const TPanelList &order, const std::function<bool(const TMyPanel &)> &included)
{
    QStringList panels;
    for (int i = 0; i < order.Count(); ++i) {
        const TMyPanel &p = order.Item(i);
        const CutSize size = Of(p);
        if (!size.CanBeCut() && (!included || included(p)))
            panels.append(PanelText(p, i + 1, size));
    }
    return panels.isEmpty() ? QString() : ReasonMessage::ListPanels(Heading, panels);
}
