#pragma once

#include "OutputTarget.h"

#include <QString>

class QTextStream;
class ReferenceDirectories;
class TPanelList;
struct OpenResult;

// Steps the commands share: the usage text, the reference folder, opening
// the order, and the exit codes (0 done, 1 refused, 2 unreadable or wrong
// arguments).
namespace CommandSupport {

QString UsageText();
// Where a refused command line sends the user.
inline const QString MoreHelp = QStringLiteral("Подробнее: Ralvex3 --help");
// The problem and MoreHelp on standard error; the exit code 2.
int Usage(QTextStream &err, const QString &problem);
QString FolderOrDefault(const QString &folder);
// False, with the file and reason printed, when the folder does not load.
bool LoadDirectories(const QString &folder, ReferenceDirectories *directories, QTextStream &err);
// The exit code of an opening that did not succeed, its messages printed.
int ReportRefusal(const QString &path, const OpenResult &result, QTextStream &err);
int StoredDecimals();
// "--decimals N" from 1 to 10, or the stored number when the text is empty.
bool ReadDecimals(const QString &text, int *decimals);
// Loads the folder and opens the order as the window would; 0 when both
// went well, otherwise the exit code, with the messages printed.
int OpenOrder(const QString &path, const QString &folder, ReferenceDirectories *directories, TPanelList *order,
              QTextStream &err);
// 0 when the command may write its result to path; otherwise 2, the reason
// printed.
int CheckOutput(const QString &path, OutputTarget::Kind kind, const QStringList &inputs, QTextStream &err);

} // namespace CommandSupport
