#include "TPanelList.h"

#include "OrderFile.h"
#include "core/base/TextFields.h"

TMyPanel *TPanelList::Find(const QString &name, const QString &boxName) const
{
    return FindFirst([&](const TMyPanel &p) { return p.Name == name && p.KName == boxName; });
}

void TPanelList::DeleteByKey(const QString &name, const QString &boxName)
{
    for (int i = Count() - 1; i >= 0; --i) {
        if (Item(i).Name == name && Item(i).KName == boxName)
            RemoveAt(i);
    }
}

QStringList TPanelList::BoxNames() const
{
    return Distinct(&TMyPanel::KName);
}

QString TPanelList::NextPanelName(const QString &prefix) const
{
    QStringList names;
    for (const auto &p : m_items) {
        if (p->KName.isEmpty())
            names.append(p->Name);
    }
    return NextName(prefix, names);
}

QString TPanelList::NextBoxName(const QString &prefix) const
{
    // Every panel of a box repeats its name: each name is looked at once.
    QStringList names;
    const QString *last = nullptr;
    for (const auto &p : m_items) {
        if (p->KName.isEmpty() || (last && *last == p->KName))
            continue;
        last = &p->KName;
        if (p->KName.startsWith(prefix))
            names.append(p->KName);
    }
    return NextName(prefix, names);
}

Status TPanelList::Load(const QString &path, const TMaterList &maters, const TTorecList &torecs)
{
    return OrderFile::Read(path, maters, torecs, this);
}

Status TPanelList::Save(const QString &path) const
{
    return OrderFile::Write(path, *this);
}
