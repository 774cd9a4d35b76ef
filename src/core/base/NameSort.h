#pragma once

#include <QStringList>

// Names as selectors and reports list them: in the Russian alphabetical
// order ignoring letter case, names that differ only in case ordered by
// case, so that exact repeats stand together and are dropped.
void SortNamesDroppingRepeats(QStringList *names);
