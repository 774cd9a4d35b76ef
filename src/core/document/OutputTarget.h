#pragma once

#include "core/base/Status.h"

#include <QByteArray>
#include <QStringList>

#include <functional>

class QIODevice;

// Where a command may put its result. A command never writes over a file it
// reads (also when the name is a link to it), and replaces an existing file
// only when that file is of the kind the command writes, or empty: a mistyped
// name must not turn an order or a reference-directory file into a report. A
// pipe or a terminal device is written into as it is.
namespace OutputTarget {

enum class Kind { Order, Pdf, Csv, Table, Plan, Cuts, Dxf, Svg };

// Why an order is not written under a name of the first program's orders:
// opened, it would be read as one of those.
inline const QString FirstGenerationName =
    QStringLiteral("- имя заказа первой программы (*.zak): заказ, записанный под ним, открывался бы как ее заказ");

// "-": the result goes to standard output, where a command allows it.
inline const QString StandardOutput = QStringLiteral("-");

// Ok when a command that reads inputs may write a result of this kind to
// path; otherwise why not, naming the path.
[[nodiscard]] Status Check(const QString &path, Kind kind, const QStringList &inputs);
// True when the first bytes of a file are those of a file of that kind.
bool IsOfKind(const QByteArray &head, Kind kind);
// True when path is one of the inputs or leads to one (a symbolic or a hard
// link), or names the place of an input that does not exist (a reference
// file a folder may lack): a save there would put the result in its place.
bool LeadsToInput(const QString &path, const QStringList &inputs);
// True when saves of the two paths would replace the same file (a
// character device is written into, never replaced).
bool SameFile(const QString &a, const QString &b);
// True when an existing file holds something else than a file of the kind
// (an empty file holds nothing); a window asks before replacing it.
bool HoldsOtherKind(const QString &path, Kind kind);
// The whole result, to standard output for "-", otherwise through the
// program's durable save.
[[nodiscard]] Status Write(const QString &path, const QByteArray &bytes);
// The same for a result written as it is made (see DurableSave).
[[nodiscard]] Status Write(const QString &path, const std::function<bool(QIODevice &)> &fill, bool *filled);

} // namespace OutputTarget
