#pragma once

#include "core/base/Status.h"

#include <QStringList>

// The plain name lists ("Colors.txt", "TMater.txt", "TTorec.txt"): one name a
// line, kept in file order with any duplicates.
namespace NameList {

[[nodiscard]] Status Load(const QString &path, QStringList *names);
[[nodiscard]] Status Save(const QString &path, const QStringList &names);

} // namespace NameList
