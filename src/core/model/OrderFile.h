#pragma once

#include "Status.h"

#include <QStringList>

class TMaterList;
class TPanelList;
class TTorecList;

// The order file (".zk3"): one block of key=value lines per panel between
// "<box:name>" and "</box:name>", in list order.
namespace OrderFile {

QStringList Lines(const TPanelList &order);
[[nodiscard]] Status Write(const QString &path, const TPanelList &order);

// Replaces the order with the panels of the text. Material and edge keys are
// looked up in the directories; a key that names nothing leaves the reference
// empty for the caller's check. A malformed number or a key line before the
// first panel stops the reading and empties the order.
[[nodiscard]] Status Parse(const QString &text, const TMaterList &maters, const TTorecList &torecs,
                           TPanelList *order);
// A file that cannot be read leaves the order untouched.
[[nodiscard]] Status Read(const QString &path, const TMaterList &maters, const TTorecList &torecs,
                          TPanelList *order);

} // namespace OrderFile
