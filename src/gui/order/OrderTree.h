#pragma once

#include <QTreeView>

class OrderDocument;
class OrderTreeModel;
class QMenu;
class RowActions;

// The order as a tree: boxes with their panels, then the loose panels, shown
// through a model over the order itself (OrderTreeModel), which follows the
// order document. Commands find a row's panel by its texts: the name before
// " [", and the parent's name as the box name.
class OrderTree : public QTreeView
{
    Q_OBJECT

public:
    explicit OrderTree(QWidget *parent = nullptr);

    void Follow(const OrderDocument &document);

    // A box row: one with panels under it.
    static bool IsBox(const QModelIndex &index);
    static QString Text(const QModelIndex &index);
    static QString PanelName(const QModelIndex &index);
    static QString BoxName(const QModelIndex &index);
    // The last box row of that name, as a panel added to the box finds it.
    QModelIndex BoxNode(const QString &boxName) const;

    // "Загрузить во вкладку" for the current row, for the rows' menu.
    QAction *LoadAction() const { return m_load; }
    // The menu of a right-click and of the context-menu key.
    void SetMenu(QMenu *menu);

Q_SIGNALS:
    void deletePressed();
    // A panel row is to go into the tab.
    void loadRequested(const QModelIndex &row);

private:
    void Activate(const QModelIndex &row);

    OrderTreeModel *m_model = nullptr;
    RowActions *m_rows;
    QAction *m_load;
};
