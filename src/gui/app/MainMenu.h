#pragma once

#include <QHash>
#include <QKeySequence>
#include <QObject>

class QAction;
class QMenu;
class QMenuBar;

// The main window's menu. Every item is named after the handler that serves
// it (N16 for N16Click and so on), so the window and the tests can find it by
// name. Items whose command is not there yet stay disabled.
class MainMenu : public QObject
{
    Q_OBJECT

public:
    MainMenu(QMenuBar *bar, QObject *parent);

    QAction *Action(const QString &name) const;
    QMenu *Menu(const QString &name) const;

private:
    QMenu *AddMenu(QMenuBar *bar, const QString &caption, const QString &name);
    QMenu *AddSubmenu(QMenu *menu, const QString &caption, const QString &name);
    QAction *AddItem(QMenu *menu, const QString &caption, const QString &name, const QKeySequence &shortcut = {});
    void BuildFileMenu(QMenuBar *bar);
    void BuildEditMenu(QMenuBar *bar);
    void BuildDirectoriesMenu(QMenuBar *bar);
    void BuildOutputMenu(QMenuBar *bar);
    void BuildHelpMenu(QMenuBar *bar);

    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_menus;
};
