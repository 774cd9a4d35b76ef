#pragma once

#include <QHash>
#include <QKeySequence>
#include <QObject>

class QAction;
class QMenu;
class QMenuBar;

// The main window's menu. Every item keeps the object name (N16 and so on)
// that the window, the tests and the stored settings find it by; the command
// it runs is named for what it does. Items whose command is not there yet
// stay disabled.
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
