#pragma once

#include "BoxConstruction.h"
#include "BoxLine.h"
#include "core/base/TextFields.h"

#include <QSet>

struct DescriptionSetup;

// Builds the boxes of buffer lines into the order, one after the other, as
// the boxes tab does when each line is loaded into it.
namespace BoxUnfolding {

// The line as the boxes tab holds it once loaded: a scheme or a rule that
// the directories do not have leaves that choice empty, and the numbers are
// held to the ranges of the tab's fields. The window and the command both
// load lines through this step.
BoxLine Loaded(const BoxLine &line, const ReferenceDirectories &directories);

// The box a line describes; "*" takes the next default box name, and with
// automatic box descriptions the description is composed from the values.
BoxInput InputOf(const BoxLine &line, const QString &boxPrefix, const DescriptionSetup &descriptions,
                 const TPanelList &order);
// The value of a description item of the boxes tab for this box.
QString ItemValue(const QString &item, const BoxInput &box);

// The box names of an order, looked at once and then kept up to date as
// boxes go in, so that the next default name and whether a name is taken
// cost no walk of the order per box: many lines unfold in linear time.
class OrderBoxNames
{
public:
    OrderBoxNames(const TPanelList &order, const QString &boxPrefix);
    bool Contains(const QString &name) const { return m_names.contains(name); }
    QString Next() const { return m_next.Next(); }
    void Add(const QString &name);

private:
    QSet<QString> m_names; // "" stands for the loose panels
    NextNames m_next;
};

struct Report
{
    int built = 0;
    QList<QStringList> failures; // the reasons of each box that was not built
    QStringList
        failedBoxes; // each of them named: "строка 3, короб «Шкаф» (правило «Пенал»)", the rule as the line has it
    Status stop; // a line that could not be loaded ends the unfolding, there
};

Report Unfold(const QStringList &lines, const QString &boxPrefix, const DescriptionSetup &descriptions,
              const ReferenceDirectories &directories, TPanelList *order);
// The same on the lines of a box file, read one at a time; a file that
// cannot be read stops the unfolding as a bad line does.
Report UnfoldFile(const QString &path, const QString &boxPrefix, const DescriptionSetup &descriptions,
                  const ReferenceDirectories &directories, TPanelList *order);

} // namespace BoxUnfolding
