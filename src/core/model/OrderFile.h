#pragma once

#include "core/base/Status.h"

#include <QHash>
#include <QStringList>

class QIODevice;
class TMaterList;
class TPanelList;
class TTorecList;

// The order file (".zk3"): one block of key=value lines per panel between
// "<box:name>" and "</box:name>", in list order.
namespace OrderFile {

// The material and edge keys of the file that name nothing in the
// directories, as the file holds them, so that the reasons can name what is
// missing: by MissingAt(panel from 0, side), side 0 being the material and 1
// to 4 the edges. A key given again for the same side replaces the first.
using MissingKeys = QHash<qint64, QString>;
inline qint64 MissingAt(int panel, int side)
{
    return qint64(panel) * 5 + side;
}

[[nodiscard]] Status Write(const QString &path, const TPanelList &order);
// The file's bytes, made a few panels at a time, so that the lines of the
// whole order are never held at once. Fails on a text that code page 1251
// cannot carry.
[[nodiscard]] Status Bytes(const TPanelList &order, QByteArray *bytes);

// Replaces the order with the panels of the file's bytes, read a block at a
// time. Material and edge keys are looked up in the directories; a key that
// names nothing leaves the reference empty for the caller's check. A
// malformed number, a key line before the first panel or a failed read
// stops the reading and empties the order.
[[nodiscard]] Status Parse(QIODevice *device, const TMaterList &maters, const TTorecList &torecs, TPanelList *order,
                           MissingKeys *missing = nullptr);
[[nodiscard]] Status Parse(const QByteArray &bytes, const TMaterList &maters, const TTorecList &torecs,
                           TPanelList *order);
// A file that cannot be opened leaves the order untouched; replaced (when
// given) is set once the order has been emptied for the file's panels.
[[nodiscard]] Status Read(const QString &path, const TMaterList &maters, const TTorecList &torecs, TPanelList *order,
                          bool *replaced = nullptr, MissingKeys *missing = nullptr);

} // namespace OrderFile
