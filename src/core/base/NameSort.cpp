#include "NameSort.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

void SortNamesDroppingRepeats(QStringList *names)
{
    QCollator ignoringCase{QLocale(QLocale::Russian, QLocale::Russia)};
    ignoringCase.setCaseSensitivity(Qt::CaseInsensitive);
    QCollator withCase{QLocale(QLocale::Russian, QLocale::Russia)};
    std::sort(names->begin(), names->end(), [&](const QString &a, const QString &b) {
        const int order = ignoringCase.compare(a, b);
        return order != 0 ? order < 0 : withCase.compare(a, b) < 0;
    });
    names->erase(std::unique(names->begin(), names->end()), names->end());
}
