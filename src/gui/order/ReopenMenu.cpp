/*
 * Keeps the list of recent paths and rebuilds the menu from it, with each item emitting
 * reopenRequested for its path. Before an Add, the stored list is merged in, measured against
 * m_known, so paths written by another running program are not lost.
 */
#include "ReopenMenu.h"

#include "core/settings/RecentFiles.h"

#include <QMenu>

ReopenMenu::ReopenMenu(QMenu *menu, QObject *parent)
    : QObject(parent)
    , m_menu(menu)
{
}

void ReopenMenu::SetPaths(const QStringList &paths)
{
    // At most RecentFiles::kLimit paths are kept, in the order given.
    m_paths = paths.mid(0, RecentFiles::kLimit);
    m_known = m_paths;
    Rebuild();
}

void ReopenMenu::SetStored(std::function<QStringList()> stored)
{
    m_stored = std::move(stored);
}

void ReopenMenu::Add(const QString &path)
{
    TakeStored();
    if (RecentFiles::Add(&m_paths, path))
        Rebuild();
}

bool ReopenMenu::TakeStored()
{
    if (!m_stored)
        return false;
    const QStringList paths = RecentFiles::Merge(m_stored(), m_paths, m_known);
    // The merged list becomes the known state even when the menu needs no change.
    m_known = paths;
    if (paths == m_paths)
        return false;
    m_paths = paths;
    Rebuild();
    return true;
}

void ReopenMenu::Rebuild()
{
    m_menu->clear();
    // An empty list leaves the menu disabled rather than showing no items.
    m_menu->setEnabled(!m_paths.isEmpty());
    for (const QString &path : m_paths) {
        if (path.isEmpty())
            continue;
        QString caption = path;
        // Ampersands are doubled so a path shows them literally instead of as shortcut marks.
        QAction *item = m_menu->addAction(caption.replace(u'&', QStringLiteral("&&")));
        connect(item, &QAction::triggered, this, [this, path] { Q_EMIT reopenRequested(path); });
    }
    // The separator goes before the second item, and only when there is one.
    if (m_menu->actions().size() > 1)
        m_menu->insertSeparator(m_menu->actions().at(1));
}
