#pragma once

#include <QString>

class QTextStream;
struct OpenResult;

// Steps the commands share: a refused command line and a refused order, each
// with its exit code (see CommandTable.h).
namespace CommandSupport {

// Where a refused command line sends the user.
inline const QString MoreHelp = QStringLiteral("Подробнее: Ralvex3 --help");
// The problem and MoreHelp on standard error; the exit code 2.
int Usage(QTextStream &err, const QString &problem);
// The exit code of an opening that did not succeed, its messages printed:
// 1 when the order is refused, 2 when the file cannot be read.
int ReportRefusal(const QString &path, const OpenResult &result, QTextStream &err);

} // namespace CommandSupport
