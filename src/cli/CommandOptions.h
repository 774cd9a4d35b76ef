#pragma once

#include <QStringList>

class QTextStream;

// Which command takes which options, in one table, and the one check every
// command runs before anything else: an option the command (for "report",
// the report kind) does not use is refused, rather than silently ignored,
// and so is an unknown option or one given twice.
namespace CommandOptions {

// 0 when every option in args (the words after the command word) is one
// the command takes; otherwise 2, the reason printed with the usage. A report
// kind that is missing or unknown is left to the report command to refuse.
int Check(const QString &command, const QStringList &args, QTextStream &err);

// The reason args are refused, or empty text.
QString Problem(const QString &command, const QStringList &args);

} // namespace CommandOptions
