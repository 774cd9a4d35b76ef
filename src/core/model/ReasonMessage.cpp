#include "ReasonMessage.h"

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

} // namespace ReasonMessage
