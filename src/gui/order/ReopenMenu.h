#pragma once

#include <QObject>
#include <QStringList>

class QMenu;

// The recently used order files behind "Переоткрыть": most recent first,
// one item each, a separator after the first.
class ReopenMenu : public QObject
{
    Q_OBJECT

public:
    explicit ReopenMenu(QMenu *menu, QObject *parent = nullptr);

    const QStringList &Paths() const { return m_paths; }
    void SetPaths(const QStringList &paths);
    void Add(const QString &path);

Q_SIGNALS:
    void reopenRequested(const QString &path);

private:
    void Rebuild();

    QMenu *m_menu;
    QStringList m_paths;
};
