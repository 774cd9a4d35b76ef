#pragma once

#include <QObject>

class QTreeWidgetItem;
class TMain;

// "Добавить", "Изменить" and "Удалить" for the panels of the order, and
// loading a panel from the tree back into the tab.
class PanelCommands : public QObject
{
    Q_OBJECT

public:
    static inline const QString NoPanelSelected = QStringLiteral("Не выделена панель для замены!");
    static inline const QString PanelNotFound = QStringLiteral("Панель «%1» не найдена в заказе.");

    explicit PanelCommands(TMain &main);

    void Add();
    void Change();
    void Delete();
    void LoadFromNode(QTreeWidgetItem *node);

private:
    void DeletePanelNode(QTreeWidgetItem *node);
    void DeleteBoxNode(QTreeWidgetItem *node);

    TMain &m_main;
};
