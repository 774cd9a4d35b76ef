#include "ReopenMenu.h"

#include "core/app/RecentFiles.h"

#include <QMenu>

ReopenMenu::ReopenMenu(QMenu *menu, QObject *parent)
    : QObject(parent)
    , m_menu(menu)
{
}

void ReopenMenu::SetPaths(const QStringList &paths)
{
    m_paths = paths.mid(0, RecentFiles::kLimit);
    Rebuild();
}

void ReopenMenu::Add(const QString &path)
{
    if (RecentFiles::Add(&m_paths, path))
        Rebuild();
}

void ReopenMenu::Rebuild()
{
    m_menu->clear();
    m_menu->setEnabled(!m_paths.isEmpty());
    for (const QString &path : m_paths) {
        if (path.isEmpty())
            continue;
        QString caption = path;
        QAction *item = m_menu->addAction(caption.replace(u'&', QStringLiteral("&&")));
        connect(item, &QAction::triggered, this, [this, path] { Q_EMIT reopenRequested(path); });
    }
    if (m_menu->actions().size() > 1)
        m_menu->insertSeparator(m_menu->actions().at(1));
}
