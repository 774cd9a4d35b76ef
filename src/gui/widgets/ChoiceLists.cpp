/*
 * Combo-box helpers: Fill and FillSorted replace the items and select the first, or nothing when
 * empty; SelectComboItem selects by exact text.
 */
#include "ChoiceLists.h"

#include <QCollator>
#include <QComboBox>
#include <QLocale>

namespace ChoiceLists {

void Fill(QComboBox *combo, const QStringList &items)
{
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(items.isEmpty() ? -1 : 0);
}

void FillSorted(QComboBox *combo, const QStringList &items)
{
    QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QStringList sorted = items;
    // The sort is stable, so items equal when case is ignored, such as «Дуб» and «ДУБ», keep the
    // order they came in.
    std::stable_sort(sorted.begin(), sorted.end(), collator);
    Fill(combo, sorted);
}

void SelectComboItem(QComboBox *combo, const QString &text)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == text) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    combo->setCurrentIndex(-1);
}

} // namespace ChoiceLists
