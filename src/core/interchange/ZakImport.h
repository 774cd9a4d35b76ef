#pragma once

#include "core/model/OpenResult.h"

class ReferenceDirectories;
class TPanelList;

// Orders of the first-generation program (".zak"): one panel a line, fields
// separated by a colon and one more character; material and edge names are
// translated through the link map.
namespace ZakImport {

OpenResult Import(const QString &path, const ReferenceDirectories &directories, TPanelList *order);
// The same on lines already read; a malformed number stops the import.
OpenResult ImportLines(const QStringList &lines, const ReferenceDirectories &directories, TPanelList *order);

} // namespace ZakImport
