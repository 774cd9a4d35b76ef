#pragma once

#include <QModelIndex>
#include <QObject>

class OrderDocument;
class OrderHistory;
class OrderTree;
class PanelsTab;
class QWidget;

// "Добавить", "Изменить" and "Удалить" for the panels of the order, and
// loading a panel from the tree back into the tab. The changes go to the
// order document through the undo history.
class PanelCommands : public QObject
{
    Q_OBJECT

public:
    static inline const QString NoPanelSelected = QStringLiteral("Не выделена панель для замены!");
    static inline const QString PanelNotFound = QStringLiteral("Панель «%1» не найдена в заказе.");

    PanelCommands(QWidget *window, OrderDocument &document, OrderHistory &history, OrderTree &tree, PanelsTab &tab);

    void Add();
    void Change();
    void Delete();
    void LoadFromNode(const QModelIndex &node);

Q_SIGNALS:
    // A panel went into the tab: its page is to be shown.
    void panelLoaded();

private:
    void ChangeNode(const QModelIndex &node);
    void DeletePanelNode(const QModelIndex &node);
    void DeleteBoxNode(const QModelIndex &node);

    QWidget *m_window;
    OrderDocument &m_document;
    OrderHistory &m_history;
    OrderTree &m_tree;
    PanelsTab &m_tab;
};
