#pragma once

#include <QStringList>

// A refused command lists every reason at once: sorted by the Russian
// collation ignoring letter case, repeats dropped, numbered under a heading.
namespace ReasonMessage {

QStringList SortedReasons(const QStringList &reasons);
// The heading, then "\r  1. reason;" for each reason, as the windows show it.
QString Compose(const QString &heading, const QStringList &reasons);
// The heading and one numbered reason a line, for the command line.
QString ComposeLines(const QString &heading, const QStringList &reasons);

} // namespace ReasonMessage
