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

// The reason with the name of what is missing: "Не найден материал «ДСП дуб
// 16»"; the reason alone when there is no name to give.
QString Named(const QString &reason, const QString &name);
// Which panel a message is about: "панель «Бок» короба «Тумба 1»", or
// "панель «Полка»" for a loose one.
QString Panel(const QString &name, const QString &box);
// The same with the panel's line in the order (from 1), where the user finds
// it: "панель «Бок» короба «Тумба 1», строка заказа 3".
QString PanelInOrder(const QString &name, const QString &box, qsizetype line);
// The heading, then the panels one a line in the order given. A message box
// must stay readable: past the first ten the rest are counted ("и еще 5
// панелей").
QString ListPanels(const QString &heading, const QStringList &panels);

} // namespace ReasonMessage
