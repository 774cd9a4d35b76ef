#pragma once

#include "core/base/OwningList.h"
#include "core/base/Status.h"
#include "TMyPanel.h"

#include <QStringList>

class TMarkUpList;
class TMaterList;
class TTorecList;

// The order: its panel lines in the order they were added.
class TPanelList : public OwningList<TMyPanel>
{
public:
    // The main window's markup list, which the markup totals read.
    const TMarkUpList *MarkUps = nullptr;

    TMyPanel &Add(std::unique_ptr<TMyPanel> panel) { return Append(std::move(panel)); }
    TMyPanel &Add(const TMyPanel &panel) { return Append(std::make_unique<TMyPanel>(panel)); }
    void Delete(int index) { RemoveAt(index); }
    // The same panel object goes out and comes back, so that undoing an
    // edit restores the order exactly.
    std::unique_ptr<TMyPanel> Take(int index) { return TakeAt(index); }
    void Insert(int index, std::unique_ptr<TMyPanel> panel) { InsertAt(index, std::move(panel)); }

    // First panel with exactly this name and box name; nullptr if none.
    TMyPanel *Find(const QString &name, const QString &boxName) const;
    // Removes every panel of that name in that box ("" for a loose panel).
    void DeleteByKey(const QString &name, const QString &boxName);
    // Box names in order of first appearance; "" stands for the loose panels.
    QStringList BoxNames() const;
    QString NextPanelName(const QString &prefix) const;
    QString NextBoxName(const QString &prefix) const;

    // The order file (".zk3"). A file that cannot be read leaves the order as
    // it was; one that fails while being read leaves it empty.
    [[nodiscard]] Status Load(const QString &path, const TMaterList &maters, const TTorecList &torecs);
    [[nodiscard]] Status Save(const QString &path) const;
};
