#include "OrderOpening.h"

#include "core/model/OrderFile.h"
#include "core/model/PanelEditing.h"
#include "core/base/ReasonMessage.h"
#include "core/model/TPanelList.h"
#include "core/base/TextFile.h"
#include "core/directories/ReferenceDirectories.h"
#include "core/interchange/ZakImport.h"

#include <QFileInfo>
#include <QSet>

namespace OrderOpening {

namespace {

// What a key of the file named, as the other reasons show a material or an
// edge banding: type, a blank, colour.
QString MissingName(const OrderFile::MissingKeys &missing, int panel, int side)
{
    QString key = missing.value(OrderFile::MissingAt(panel, side));
    const qsizetype bar = key.indexOf(u'|');
    if (bar >= 0)
        key[bar] = u' ';
    return TextFile::Visible(key);
}

// A reference the file left empty: named by the key it gave, or, without
// one, by the panel that lacks it.
QString Missing(const QString &reason, const OrderFile::MissingKeys &missing, const TMyPanel &panel, int index,
                int side)
{
    const QString name = MissingName(missing, index, side);
    if (!name.isEmpty())
        return ReasonMessage::Named(reason, name);
    return reason + QStringLiteral(": ") + ReasonMessage::PanelInOrder(panel.Name, panel.KName, index + 1);
}

} // namespace

QStringList CheckOrder(const TPanelList &order, const ReferenceDirectories &directories,
                       const OrderFile::MissingKeys &missing)
{
    QSet<QString> schemes;
    for (int i = 0; i < directories.Shems.Count(); ++i)
        schemes.insert(directories.Shems.Item(i).Name);
    QStringList reasons;
    const QString *known = nullptr; // the scheme of the panels before, found
    for (int i = 0; i < order.Count(); ++i) {
        const TMyPanel &p = order.Item(i);
        if ((known && *known == p.Shem) || schemes.contains(p.Shem))
            known = &p.Shem;
        else
            reasons.append(QStringLiteral("Не найдена схема - ") + p.Shem);
        if (!p.Mater)
            reasons.append(Missing(QStringLiteral("Не найден материал"), missing, p, i, 0));
        const TMyTorec *edges[] = {p.Torec1, p.Torec2, p.Torec3, p.Torec4};
        for (int side = 1; side <= 4; ++side) {
            if (!edges[side - 1])
                reasons.append(Missing(QStringLiteral("Не найдена торцовка"), missing, p, i, side));
        }
        // A count or size below 1 would print a negative price and lower
        // the total, or send an impossible piece to the saw; a count beyond
        // any layout's would only exhaust the memory of one.
        if (p.Kol < 1 || p.Kol > PanelEditing::MaxKol || p.Width < 1 || p.Length < 1) {
            const QString panel = ReasonMessage::PanelInOrder(p.Name, p.KName, i + 1);
            for (const QString &reason : PanelEditing::SizeReasons(p))
                reasons.append(reason + QStringLiteral(": ") + panel);
        }
    }
    return reasons;
}

OpenResult OpenOrderFile(const QString &path, const ReferenceDirectories &directories, TPanelList *order)
{
    OpenResult result;
    OrderFile::MissingKeys missing;
    result.status =
        OrderFile::Read(path, directories.Maters, directories.Torecs, order, &result.orderReplaced, &missing);
    if (!result.status)
        return result;
    result.reasons = CheckOrder(*order, directories, missing);
    if (!result.reasons.isEmpty())
        order->Clear();
    return result;
}

bool IsOrderFileName(const QString &path)
{
    return QFileInfo(path).fileName().toLower().contains(QLatin1String(".zk3"));
}

bool IsFirstGenerationName(const QString &path)
{
    return QFileInfo(path).fileName().toLower().contains(QLatin1String(".zak"));
}

OpenResult Open(const QString &path, const ReferenceDirectories &directories, TPanelList *order)
{
    OpenResult result;
    if (!IsOrderFileName(path) && !IsFirstGenerationName(path)) {
        result.status = Status::Error(QStringLiteral("«%1» не является файлом заказа (*.zk3, *.zak)").arg(path));
        return result;
    }
    if (IsOrderFileName(path))
        result = OpenOrderFile(path, directories, order);
    if (result.status && IsFirstGenerationName(path))
        result = ZakImport::Import(path, directories, order);
    return result;
}

} // namespace OrderOpening
