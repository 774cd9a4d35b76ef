#pragma once

#include "core/model/OpenResult.h"
#include "core/model/OrderFile.h"

#include <QStringList>

class ReferenceDirectories;
class TPanelList;

namespace OrderOpening {

// Reads an order file and checks that every panel's scheme, material and
// edge bandings exist and that its count and sizes are at least 1.
OpenResult OpenOrderFile(const QString &path, const ReferenceDirectories &directories, TPanelList *order);
// The reasons name what is missing by the keys the file gave (missing).
QStringList CheckOrder(const TPanelList &order, const ReferenceDirectories &directories,
                       const OrderFile::MissingKeys &missing = {});

// Opens a file as the "Открыть" command does: a name holding ".zk3" is read
// as an order file, then a name holding ".zak" is imported as a
// first-generation order (letter case ignored).
OpenResult Open(const QString &path, const ReferenceDirectories &directories, TPanelList *order);
bool IsOrderFileName(const QString &path);
bool IsFirstGenerationName(const QString &path);

} // namespace OrderOpening
