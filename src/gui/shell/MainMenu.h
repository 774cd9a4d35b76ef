#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>

class QAction;
class QMenu;
class QMenuBar;

// The main window's menu. Its items are members named for what they do, so
// that the window wires each to its command directly and a misspelt item is
// a compile error; each keeps the object name (N16 and so on) that tests,
// screen readers and the stored settings know it by. Items are built
// disabled: the window enables those whose command it serves.
class MainMenu : public QObject
{
    Q_OBJECT

public:
    MainMenu(QMenuBar *bar, QObject *parent);

    // An item or a menu by its object name, for tests that walk the menu
    // as a user names it; the window itself uses the members below.
    QAction *Action(const QString &name) const;
    QMenu *Menu(const QString &name) const;

    // The editors of the menu "Справочники", enabled while the reference
    // folder is loaded.
    QList<QAction *> DirectoryItems() const;

    // "Файл"
    QAction *actionOrderNew = nullptr;
    QAction *actionOrderOpen = nullptr;
    QMenu *menuOrderReopen = nullptr;
    QAction *actionOrderSave = nullptr;
    QAction *actionOrderSaveAs = nullptr;
    QAction *actionCsvImport = nullptr;
    QAction *actionOptimizerExport = nullptr;
    QAction *actionCsvExport = nullptr;
    QAction *actionQuit = nullptr;
    // "Редактирование"
    QAction *actionUndo = nullptr;
    QAction *actionRedo = nullptr;
    QAction *actionAddToOrder = nullptr;
    QAction *actionDeleteFromOrder = nullptr;
    QAction *actionChangePanel = nullptr;
    QAction *actionSettings = nullptr;
    QAction *actionDescriptions = nullptr;
    QAction *actionFirstGenerationLinks = nullptr;
    QAction *actionOptimizerLink = nullptr;
    QAction *actionReferenceFolder = nullptr;
    // "Справочники"
    QMenu *menuDirectories = nullptr;
    QAction *actionRuleDefaults = nullptr;
    QAction *actionRules = nullptr;
    QAction *actionColorSchemes = nullptr;
    QAction *actionAreaMarkUps = nullptr;
    QAction *actionBoxMarkUps = nullptr;
    QAction *actionFittings = nullptr;
    QAction *actionMaterials = nullptr;
    QAction *actionEdgings = nullptr;
    QAction *actionGroove = nullptr;
    QAction *actionSheets = nullptr;
    QAction *actionOffcuts = nullptr;
    QAction *actionEdgeTypes = nullptr;
    QAction *actionMaterialTypes = nullptr;
    QAction *actionColours = nullptr;
    // "Вывод"
    QAction *actionPartsList = nullptr;
    QAction *actionStatistics = nullptr;
    QAction *actionBoxesReport = nullptr;
    QAction *actionMarkupsReport = nullptr;
    QAction *actionLabels = nullptr;
    QAction *actionCuttingDiagrams = nullptr;
    // "?"
    QAction *actionHelp = nullptr;
    QAction *actionAbout = nullptr;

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
