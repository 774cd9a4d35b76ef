#pragma once

#include <QStringList>

class QComboBox;

// Filling the drop-down lists of the tabs.
namespace ChoiceLists {

// Replaces the items, shown sorted ignoring case as the user reads them,
// and selects the first.
void FillSorted(QComboBox *combo, const QStringList &items);
// Replaces the items in the given order and selects the first.
void Fill(QComboBox *combo, const QStringList &items);
// Selects the first item that equals the text exactly, or nothing.
void SelectComboItem(QComboBox *combo, const QString &text);

} // namespace ChoiceLists
