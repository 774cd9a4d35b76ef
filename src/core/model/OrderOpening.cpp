#include "OrderOpening.h"

#include "OrderFile.h"
#include "TPanelList.h"
#include "directories/ReferenceDirectories.h"
#include "interchange/ZakImport.h"

#include <QFileInfo>
#include <QSet>

namespace OrderOpening {

QStringList CheckOrder(const TPanelList &order, const ReferenceDirectories &directories)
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
            reasons.append(QStringLiteral("Не найден материал"));
        for (const TMyTorec *torec : {p.Torec1, p.Torec2, p.Torec3, p.Torec4}) {
            if (!torec)
                reasons.append(QStringLiteral("Не найдена торцовка"));
        }
    }
    return reasons;
}

OpenResult OpenOrderFile(const QString &path, const ReferenceDirectories &directories, TPanelList *order)
{
    OpenResult result;
    result.status = OrderFile::Read(path, directories.Maters, directories.Torecs, order, &result.orderReplaced);
    if (!result.status)
        return result;
    result.reasons = CheckOrder(*order, directories);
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
