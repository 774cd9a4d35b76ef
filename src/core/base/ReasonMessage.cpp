#include "ReasonMessage.h"

#include "Plural.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace ReasonMessage {

QStringList SortedReasons(const QStringList &reasons)
{
    QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QStringList sorted = reasons;
    std::stable_sort(sorted.begin(), sorted.end(), collator);
    // Only a reason equal to the one just before it is a repeat.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    return sorted;
}

namespace {

QString Compose(const QString &heading, const QStringList &reasons, const QString &lineStart)
{
    QString message = heading;
    const QStringList sorted = SortedReasons(reasons);
    for (int i = 0; i < sorted.size(); ++i)
        message += lineStart + QString::number(i + 1) + QStringLiteral(". ") + sorted.at(i) + u';';
    return message;
}

} // namespace

QString Compose(const QString &heading, const QStringList &reasons)
{
    return Compose(heading, reasons, QStringLiteral("\r  "));
}

QString ComposeLines(const QString &heading, const QStringList &reasons)
{
    return Compose(heading, reasons, QStringLiteral("\n  "));
}

QString Named(const QString &reason, const QString &name)
{
    return name.isEmpty() ? reason : reason + QStringLiteral(" «") + name + u'»';
}

QString Panel(const QString &name, const QString &box)
{
    return box.isEmpty() ? QStringLiteral("панель «%1»").arg(name)
                         : QStringLiteral("панель «%1» короба «%2»").arg(name, box);
}

QString PanelInOrder(const QString &name, const QString &box, qsizetype line)
{
    return Panel(name, box) + QStringLiteral(", строка заказа ") + QString::number(line);
}

QString ListPanels(const QString &heading, const QStringList &panels)
{
    constexpr qsizetype kShown = 10;
    QString message = heading;
    for (qsizetype i = 0; i < panels.size() && i < kShown; ++i)
        message += QStringLiteral("\n  ") + panels.at(i);
    if (panels.size() > kShown)
        message += QStringLiteral("\n  и еще ")
                   + Plural::Count(panels.size() - kShown, QStringLiteral("панель"), QStringLiteral("панели"),
                                   QStringLiteral("панелей"));
    return message;
}

} // namespace ReasonMessage
