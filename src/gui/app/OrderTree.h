#pragma once

#include <QTreeWidget>

class TPanelList;
struct TMyPanel;

// The order as a tree: boxes with their panels, then the loose panels.
// Commands find a node's panel by its texts: the name before " [", and the
// parent's name as the box name.
class OrderTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit OrderTree(QWidget *parent = nullptr);

    void Rebuild(const TPanelList &order);
    // A node for a panel just added: under its box's node, or at the top.
    void AppendPanel(const TMyPanel &panel);
    // A node for a box just built, with its panels (from firstPanel on, in
    // list order); a box
    // whose composition left every panel out still gets its node.
    void AppendBox(const TPanelList &order, int firstPanel, const QString &boxName, const QString &description);

    static QString PanelName(const QTreeWidgetItem *item);
    static QString BoxName(const QTreeWidgetItem *item);
    QTreeWidgetItem *BoxNode(const QString &boxName) const;

Q_SIGNALS:
    void deletePressed();
};
