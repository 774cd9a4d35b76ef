#pragma once

#include <QHash>
#include <QTreeWidget>

class OrderDocument;
class TPanelList;
struct TMyPanel;

// The order as a tree: boxes with their panels, then the loose panels.
// It follows the order document: panels added go to the end of their box's
// node or of the tree, a changed panel keeps its node, removed panels take
// their nodes (and a box node left empty) with them, and anything else
// rebuilds the tree in that canonical order.
// Commands find a node's panel by its texts: the name before " [", and the
// parent's name as the box name.
class OrderTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit OrderTree(QWidget *parent = nullptr);

    void Follow(const OrderDocument &document);
    void Rebuild(const TPanelList &order);

    static QString PanelName(const QTreeWidgetItem *item);
    static QString BoxName(const QTreeWidgetItem *item);
    QTreeWidgetItem *BoxNode(const QString &boxName) const;

Q_SIGNALS:
    void deletePressed();

private:
    QTreeWidgetItem *NewPanelNode(const TMyPanel &panel);
    // A node for a panel just added: under its box's last node, or at the top.
    void AppendPanel(const TMyPanel &panel);
    // A node for a box just built, with its panels; a box whose composition
    // left every panel out still gets its node.
    void AppendBox(int first, int count, const QString &boxName, const QString &description);
    void PanelsInserted(int first, int count);
    void PanelsAboutToBeRemoved(int first, int count);
    void PanelReplaced(const TMyPanel &was, int position);
    void OrderChanged();

    const OrderDocument *m_document = nullptr;
    QHash<const TMyPanel *, QTreeWidgetItem *> m_nodes;
    bool m_stale = false;
};
