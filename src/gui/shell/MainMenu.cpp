/*
 * Builds the menu bar's five menus, left to right, through three helpers that also record each
 * menu and item in a hash under its object name so that Action and Menu can find it later. Each
 * Build method stores its items in the public members the window wires to commands. AddItem leaves
 * every item disabled, so a menu does nothing until the window enables the items it serves.
 * Mnemonics::Assign runs only after all five menus exist, so it sees every caption on the bar.
 */
#include "MainMenu.h"

#include "gui/widgets/Mnemonics.h"

#include <QMenu>
#include <QMenuBar>

MainMenu::MainMenu(QMenuBar *bar, QObject *parent)
    : QObject(parent)
{
    // The order of these calls is the order of the menus on the bar.
    BuildFileMenu(bar);
    BuildEditMenu(bar);
    BuildDirectoriesMenu(bar);
    BuildOutputMenu(bar);
    BuildHelpMenu(bar);
    Mnemonics::Assign(bar);
}

QAction *MainMenu::Action(const QString &name) const
{
    // QHash::value gives nullptr for a name never inserted, without adding an entry.
    return m_actions.value(name);
}

QMenu *MainMenu::Menu(const QString &name) const
{
    return m_menus.value(name);
}

QList<QAction *> MainMenu::DirectoryItems() const
{
    // Exactly the fourteen items BuildDirectoriesMenu adds, in menu order; menuDirectories itself
    // is not among them.
    return {actionRuleDefaults, actionRules,     actionColorSchemes,  actionAreaMarkUps, actionBoxMarkUps,
            actionFittings,     actionMaterials, actionEdgings,       actionGroove,      actionSheets,
            actionOffcuts,      actionEdgeTypes, actionMaterialTypes, actionColours};
}

QMenu *MainMenu::AddMenu(QMenuBar *bar, const QString &caption, const QString &name)
{
    QMenu *menu = bar->addMenu(caption);
    menu->setObjectName(name);
    // Only top-level menus name their bar entry: "N1" gives "N1Action", so tests can find the
    // entry on the bar by its object name.
    menu->menuAction()->setObjectName(name + QStringLiteral("Action"));
    // A later menu with the same name would replace this one in the lookup; the names used below
    // are all distinct.
    m_menus.insert(name, menu);
    return menu;
}

QMenu *MainMenu::AddSubmenu(QMenu *parentMenu, const QString &caption, const QString &name)
{
    QMenu *menu = parentMenu->addMenu(caption);
    menu->setObjectName(name);
    // Unlike AddMenu, the submenu's own action keeps no object name, and the submenu is left
    // enabled.
    m_menus.insert(name, menu);
    return menu;
}

QAction *MainMenu::AddItem(QMenu *menu, const QString &caption, const QString &name, const QKeySequence &shortcut)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    // The default empty QKeySequence leaves the item with no shortcut.
    action->setShortcut(shortcut);
    // Every item starts disabled until the window enables the ones whose command it serves.
    action->setEnabled(false);
    m_actions.insert(name, action);
    return action;
}

void MainMenu::BuildFileMenu(QMenuBar *bar)
{
    QMenu *file = AddMenu(bar, QStringLiteral("Файл"), QStringLiteral("N1"));
    actionOrderNew = AddItem(file, QStringLiteral("Новый"), QStringLiteral("N16"));
    actionOrderOpen = AddItem(file, QStringLiteral("Открыть"), QStringLiteral("N2"));
    menuOrderReopen = AddSubmenu(file, QStringLiteral("Переоткрыть"), QStringLiteral("N39"));
    // AddSubmenu does not disable, so this submenu is disabled here; the import and export
    // submenus stay enabled, though their items start disabled.
    menuOrderReopen->setEnabled(false);
    actionOrderSave =
        AddItem(file, QStringLiteral("Сохранить"), QStringLiteral("N3"), QKeySequence(Qt::CTRL | Qt::Key_S));
    actionOrderSaveAs = AddItem(file, QStringLiteral("Сохранить как..."), QStringLiteral("N4"));
    QMenu *importMenu = AddSubmenu(file, QStringLiteral("Импорт"), QStringLiteral("NImport"));
    actionCsvImport = AddItem(importMenu, QStringLiteral("Из CSV…"), QStringLiteral("NCsvImport"));
    QMenu *exportMenu = AddSubmenu(file, QStringLiteral("Экспорт"), QStringLiteral("N30"));
    actionOptimizerExport = AddItem(exportMenu, QStringLiteral("В \"2D-Zarpel\""), QStringLiteral("N2DZarpel1"));
    actionCsvExport = AddItem(exportMenu, QStringLiteral("В CSV…"), QStringLiteral("NCsv"));
    file->addSeparator();
    // Ctrl+X is bound to Quit here, not to a cut command.
    actionQuit = AddItem(file, QStringLiteral("Выход"), QStringLiteral("N6"), QKeySequence(Qt::CTRL | Qt::Key_X));
}

void MainMenu::BuildEditMenu(QMenuBar *bar)
{
    QMenu *edit = AddMenu(bar, QStringLiteral("Редактирование"), QStringLiteral("N7"));
    actionUndo = AddItem(edit, QStringLiteral("Отменить"), QStringLiteral("Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    actionRedo = AddItem(edit, QStringLiteral("Повторить"), QStringLiteral("Redo"));
    // setShortcuts replaces the empty shortcut AddItem set with two, so both Ctrl+Y and
    // Ctrl+Shift+Z redo.
    actionRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addSeparator();
    // "ENTER" is only part of the caption text, padded with spaces; no shortcut is set for this
    // item.
    actionAddToOrder = AddItem(edit, QStringLiteral("Добавить          ENTER"), QStringLiteral("N22"));
    actionDeleteFromOrder = AddItem(edit, QStringLiteral("Удалить"), QStringLiteral("N23"));
    actionChangePanel = AddItem(edit, QStringLiteral("Изменить"), QStringLiteral("N25"));
    edit->addSeparator();
    actionSettings = AddItem(edit, QStringLiteral("Настройки"), QStringLiteral("N27"));
    actionDescriptions = AddItem(edit, QStringLiteral("Установка описаний"), QStringLiteral("N35"));
    actionFirstGenerationLinks = AddItem(edit, QStringLiteral("Связь с \"Ральвекс 1\""), QStringLiteral("N110"));
    actionOptimizerLink = AddItem(edit, QStringLiteral("Связь с \"2D-Zarpel\""), QStringLiteral("N31"));
    actionReferenceFolder = AddItem(edit, QStringLiteral("Путь к справочникам"), QStringLiteral("N33"));
}

void MainMenu::BuildDirectoriesMenu(QMenuBar *bar)
{
    // Kept as a member, unlike the other menus, so the whole "Справочники" menu can be reached
    // directly.
    menuDirectories = AddMenu(bar, QStringLiteral("Справочники"), QStringLiteral("N9"));
    actionRuleDefaults = AddItem(menuDirectories, QStringLiteral("Подстановки"), QStringLiteral("N34"));
    actionRules = AddItem(menuDirectories, QStringLiteral("Правила"), QStringLiteral("N10"));
    actionColorSchemes = AddItem(menuDirectories, QStringLiteral("Цветовые схемы"), QStringLiteral("N17"));
    menuDirectories->addSeparator();
    actionAreaMarkUps = AddItem(menuDirectories, QStringLiteral("Наценки по материалам"), QStringLiteral("N37"));
    actionBoxMarkUps = AddItem(menuDirectories, QStringLiteral("Наценки по коробам"), QStringLiteral("N40"));
    actionFittings = AddItem(menuDirectories, QStringLiteral("Фурнитура"), QStringLiteral("N41"));
    actionMaterials = AddItem(menuDirectories, QStringLiteral("Материалы"), QStringLiteral("N11"));
    actionEdgings = AddItem(menuDirectories, QStringLiteral("Торцовки"), QStringLiteral("N15"));
    actionGroove = AddItem(menuDirectories, QStringLiteral("Пропил"), QStringLiteral("N21"));
    // Sheets and offcuts use spelled-out object names rather than the numbered "N" names the other
    // items use.
    actionSheets = AddItem(menuDirectories, QStringLiteral("Листы"), QStringLiteral("NSheets"));
    actionOffcuts = AddItem(menuDirectories, QStringLiteral("Остатки"), QStringLiteral("NOffcuts"));
    menuDirectories->addSeparator();
    actionEdgeTypes = AddItem(menuDirectories, QStringLiteral("Типы торцовок"), QStringLiteral("N12"));
    actionMaterialTypes = AddItem(menuDirectories, QStringLiteral("Типы материалов"), QStringLiteral("N14"));
    actionColours = AddItem(menuDirectories, QStringLiteral("Цвета"), QStringLiteral("N13"));
}

void MainMenu::BuildOutputMenu(QMenuBar *bar)
{
    QMenu *output = AddMenu(bar, QStringLiteral("Вывод"), QStringLiteral("N18"));
    actionPartsList = AddItem(output, QStringLiteral("Просмотр"), QStringLiteral("N20"));
    actionStatistics = AddItem(output, QStringLiteral("Статистика"), QStringLiteral("N19"));
    actionBoxesReport = AddItem(output, QStringLiteral("Короба"), QStringLiteral("N36"));
    actionMarkupsReport = AddItem(output, QStringLiteral("Наценки"), QStringLiteral("N38"));
    actionLabels = AddItem(output, QStringLiteral("Этикетки"), QStringLiteral("NLabels"));
    actionCuttingDiagrams = AddItem(output, QStringLiteral("Карты раскроя"), QStringLiteral("NCutting"));
}

void MainMenu::BuildHelpMenu(QMenuBar *bar)
{
    // The caption is just "?", and the menu is found under the object name "N29".
    QMenu *help = AddMenu(bar, QStringLiteral("?"), QStringLiteral("N29"));
    actionHelp = AddItem(help, QStringLiteral("Справка"), QStringLiteral("N32"));
    actionAbout = AddItem(help, QStringLiteral("О программе"), QStringLiteral("N8"));
}
