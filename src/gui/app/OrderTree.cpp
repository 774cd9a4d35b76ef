#include "OrderTree.h"

#include "model/PanelEditing.h"
#include "model/TPanelList.h"
#include "model/TextFields.h"

#include <QHash>
#include <QShortcut>

OrderTree::OrderTree(QWidget *parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("TreeView1"));
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    auto *del = new QShortcut(QKeySequence::Delete, this, nullptr, nullptr, Qt::WidgetShortcut);
    connect(del, &QShortcut::activated, this, &OrderTree::deletePressed);
}

void OrderTree::Rebuild(const TPanelList &order)
{
    clear();
    QList<QTreeWidgetItem *> boxes;
    QList<QTreeWidgetItem *> loose;
    QHash<QString, QTreeWidgetItem *> boxNodes;
    for (int i = 0; i < order.Count(); ++i) {
        const TMyPanel &p = order.Item(i);
        auto *node = new QTreeWidgetItem(QStringList{PanelEditing::PanelText(p)});
        if (p.KName.isEmpty()) {
            loose.append(node);
            continue;
        }
        QTreeWidgetItem *&box = boxNodes[p.KName];
        if (!box) {
            box = new QTreeWidgetItem(QStringList{PanelEditing::BoxText(p)});
            boxes.append(box);
        }
        box->addChild(node);
    }
    addTopLevelItems(boxes + loose);
}

QTreeWidgetItem *OrderTree::BoxNode(const QString &boxName) const
{
    for (int i = topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *node = topLevelItem(i);
        if (node->childCount() > 0 && NameBeforeBracket(node->text(0)) == boxName)
            return node;
    }
    return nullptr;
}

void OrderTree::AppendPanel(const TMyPanel &panel)
{
    auto *node = new QTreeWidgetItem(QStringList{PanelEditing::PanelText(panel)});
    if (panel.KName.isEmpty()) {
        addTopLevelItem(node);
        return;
    }
    QTreeWidgetItem *box = BoxNode(panel.KName);
    if (!box) {
        box = new QTreeWidgetItem(QStringList{PanelEditing::BoxText(panel)});
        addTopLevelItem(box);
    }
    box->addChild(node);
}

void OrderTree::AppendBox(const TPanelList &order, int firstPanel, const QString &boxName,
                          const QString &description)
{
    auto *box = new QTreeWidgetItem(QStringList{PanelEditing::BoxText(boxName, description)});
    for (int i = firstPanel; i < order.Count(); ++i) {
        const TMyPanel &p = order.Item(i);
        if (p.KName == boxName)
            box->addChild(new QTreeWidgetItem(QStringList{PanelEditing::PanelText(p)}));
    }
    addTopLevelItem(box);
}

QString OrderTree::PanelName(const QTreeWidgetItem *item)
{
    return NameBeforeBracket(item->text(0));
}

QString OrderTree::BoxName(const QTreeWidgetItem *item)
{
    return item->parent() ? NameBeforeBracket(item->parent()->text(0)) : QString();
}
