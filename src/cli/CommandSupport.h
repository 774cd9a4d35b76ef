#pragma once

#include "core/document/OutputTarget.h"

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
// What a command reads: its files, every file of the reference folder in
// use (folder, or the stored one when empty), whether it is read or not, and
// the settings file. None of them is ever an output.
QStringList Inputs(const QStringList &files, const QString &folder);

} // namespace CommandSupport
