#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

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
    // Where the list stands in the settings file now: another running
    // program may have added to it. Read before every change.
    void SetStored(std::function<QStringList()> stored);
    void Add(const QString &path);
    // Takes in what the file gained since; true when the list changed.
    bool TakeStored();

Q_SIGNALS:
    void reopenRequested(const QString &path);

private:
    void Rebuild();

    QMenu *m_menu;
    QStringList m_paths;
    std::function<QStringList()> m_stored;
    // The list as it was when last read from the file or set.
    QStringList m_known;
};
