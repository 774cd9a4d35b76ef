#include "MainMenu.h"

#include "gui/widgets/Mnemonics.h"

#include <QMenu>
#include <QMenuBar>

MainMenu::MainMenu(QMenuBar *bar, QObject *parent)
    : QObject(parent)
{
    BuildFileMenu(bar);
    BuildEditMenu(bar);
    BuildDirectoriesMenu(bar);
    BuildOutputMenu(bar);
    BuildHelpMenu(bar);
    Mnemonics::Assign(bar);
}

QAction *MainMenu::Action(const QString &name) const
{
    return m_actions.value(name);
}

QMenu *MainMenu::Menu(const QString &name) const
{
    return m_menus.value(name);
}

QMenu *MainMenu::AddMenu(QMenuBar *bar, const QString &caption, const QString &name)
{
    QMenu *menu = bar->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name + QStringLiteral("Action"));
    m_menus.insert(name, menu);
    return menu;
}

QMenu *MainMenu::AddSubmenu(QMenu *parentMenu, const QString &caption, const QString &name)
{
    QMenu *menu = parentMenu->addMenu(caption);
    menu->setObjectName(name);
    m_menus.insert(name, menu);
    return menu;
}

QAction *MainMenu::AddItem(QMenu *menu, const QString &caption, const QString &name, const QKeySequence &shortcut)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    action->setEnabled(false);
    m_actions.insert(name, action);
    return action;
}

void MainMenu::BuildFileMenu(QMenuBar *bar)
{
    QMenu *file = AddMenu(bar, QStringLiteral("Файл"), QStringLiteral("N1"));
    AddItem(file, QStringLiteral("Новый"), QStringLiteral("N16"));
    AddItem(file, QStringLiteral("Открыть"), QStringLiteral("N2"));
    AddSubmenu(file, QStringLiteral("Переоткрыть"), QStringLiteral("N39"))->setEnabled(false);
    AddItem(file, QStringLiteral("Сохранить"), QStringLiteral("N3"), QKeySequence(Qt::CTRL | Qt::Key_S));
    AddItem(file, QStringLiteral("Сохранить как..."), QStringLiteral("N4"));
    QMenu *importMenu = AddSubmenu(file, QStringLiteral("Импорт"), QStringLiteral("NImport"));
    AddItem(importMenu, QStringLiteral("Из CSV…"), QStringLiteral("NCsvImport"));
    QMenu *exportMenu = AddSubmenu(file, QStringLiteral("Экспорт"), QStringLiteral("N30"));
    AddItem(exportMenu, QStringLiteral("В \"2D-Zarpel\""), QStringLiteral("N2DZarpel1"));
    AddItem(exportMenu, QStringLiteral("В CSV…"), QStringLiteral("NCsv"));
    file->addSeparator();
    AddItem(file, QStringLiteral("Выход"), QStringLiteral("N6"), QKeySequence(Qt::CTRL | Qt::Key_X));
}

void MainMenu::BuildEditMenu(QMenuBar *bar)
{
    QMenu *edit = AddMenu(bar, QStringLiteral("Редактирование"), QStringLiteral("N7"));
    AddItem(edit, QStringLiteral("Отменить"), QStringLiteral("Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction *redo = AddItem(edit, QStringLiteral("Повторить"), QStringLiteral("Redo"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addSeparator();
    AddItem(edit, QStringLiteral("Добавить          ENTER"), QStringLiteral("N22"));
    AddItem(edit, QStringLiteral("Удалить"), QStringLiteral("N23"));
    AddItem(edit, QStringLiteral("Изменить"), QStringLiteral("N25"));
    edit->addSeparator();
    AddItem(edit, QStringLiteral("Настройки"), QStringLiteral("N27"));
    AddItem(edit, QStringLiteral("Установка описаний"), QStringLiteral("N35"));
    AddItem(edit, QStringLiteral("Связь с \"Ральвекс 1\""), QStringLiteral("N110"));
    AddItem(edit, QStringLiteral("Связь с \"2D-Zarpel\""), QStringLiteral("N31"));
    AddItem(edit, QStringLiteral("Путь к справочникам"), QStringLiteral("N33"));
}

void MainMenu::BuildDirectoriesMenu(QMenuBar *bar)
{
    QMenu *directories = AddMenu(bar, QStringLiteral("Справочники"), QStringLiteral("N9"));
    AddItem(directories, QStringLiteral("Подстановки"), QStringLiteral("N34"));
    AddItem(directories, QStringLiteral("Правила"), QStringLiteral("N10"));
    AddItem(directories, QStringLiteral("Цветовые схемы"), QStringLiteral("N17"));
    directories->addSeparator();
    AddItem(directories, QStringLiteral("Наценки по материалам"), QStringLiteral("N37"));
    AddItem(directories, QStringLiteral("Наценки по коробам"), QStringLiteral("N40"));
    AddItem(directories, QStringLiteral("Фурнитура"), QStringLiteral("N41"));
    AddItem(directories, QStringLiteral("Материалы"), QStringLiteral("N11"));
    AddItem(directories, QStringLiteral("Торцовки"), QStringLiteral("N15"));
    AddItem(directories, QStringLiteral("Пропил"), QStringLiteral("N21"));
    AddItem(directories, QStringLiteral("Листы"), QStringLiteral("NSheets"));
    AddItem(directories, QStringLiteral("Остатки"), QStringLiteral("NOffcuts"));
    directories->addSeparator();
    AddItem(directories, QStringLiteral("Типы торцовок"), QStringLiteral("N12"));
    AddItem(directories, QStringLiteral("Типы материалов"), QStringLiteral("N14"));
    AddItem(directories, QStringLiteral("Цвета"), QStringLiteral("N13"));
}

void MainMenu::BuildOutputMenu(QMenuBar *bar)
{
    QMenu *output = AddMenu(bar, QStringLiteral("Вывод"), QStringLiteral("N18"));
    AddItem(output, QStringLiteral("Просмотр"), QStringLiteral("N20"));
    AddItem(output, QStringLiteral("Статистика"), QStringLiteral("N19"));
    AddItem(output, QStringLiteral("Короба"), QStringLiteral("N36"));
    AddItem(output, QStringLiteral("Наценки"), QStringLiteral("N38"));
    AddItem(output, QStringLiteral("Этикетки"), QStringLiteral("NLabels"));
    AddItem(output, QStringLiteral("Карты раскроя"), QStringLiteral("NCutting"));
}

void MainMenu::BuildHelpMenu(QMenuBar *bar)
{
    QMenu *help = AddMenu(bar, QStringLiteral("?"), QStringLiteral("N29"));
    AddItem(help, QStringLiteral("Справка"), QStringLiteral("N32"));
    AddItem(help, QStringLiteral("О программе"), QStringLiteral("N8"));
}
