#include "OrderTree.h"

#include "app/OrderDocument.h"
#include "model/PanelEditing.h"
#include "model/TPanelList.h"
#include "model/TextFields.h"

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

void OrderTree::Follow(const OrderDocument &document)
{
    m_document = &document;
    connect(&document, &OrderDocument::panelsInserted, this, &OrderTree::PanelsInserted);
    connect(&document, &OrderDocument::boxAppended, this, &OrderTree::AppendBox);
    connect(&document, &OrderDocument::panelsAboutToBeRemoved, this, &OrderTree::PanelsAboutToBeRemoved);
    connect(&document, &OrderDocument::panelReplaced, this, &OrderTree::PanelReplaced);
    connect(&document, &OrderDocument::orderReset, this, [this] { m_stale = true; });
    connect(&document, &OrderDocument::orderChanged, this, &OrderTree::OrderChanged);
    Rebuild(document.Order());
}

void OrderTree::OrderChanged()
{
    if (m_stale)
        Rebuild(m_document->Order());
}

QTreeWidgetItem *OrderTree::NewPanelNode(const TMyPanel &panel)
{
    auto *node = new QTreeWidgetItem(QStringList{PanelEditing::PanelText(panel)});
    m_nodes.insert(&panel, node);
    return node;
}

void OrderTree::Rebuild(const TPanelList &order)
{
    m_stale = false;
    clear();
    m_nodes.clear();
    QList<QTreeWidgetItem *> boxes;
    QList<QTreeWidgetItem *> loose;
    QHash<QString, QTreeWidgetItem *> boxNodes;
    for (int i = 0; i < order.Count(); ++i) {
        const TMyPanel &p = order.Item(i);
        QTreeWidgetItem *node = NewPanelNode(p);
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
    QTreeWidgetItem *node = NewPanelNode(panel);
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

void OrderTree::AppendBox(int first, int count, const QString &boxName, const QString &description)
{
    if (m_stale)
        return;
    auto *box = new QTreeWidgetItem(QStringList{PanelEditing::BoxText(boxName, description)});
    QList<QTreeWidgetItem *> children;
    for (int i = first; i < first + count; ++i)
        children.append(NewPanelNode(m_document->Order().Item(i)));
    box->addChildren(children);
    addTopLevelItem(box);
}

// Panels put back in the middle of the list (an undone deletion) have no
// place of their own in the tree: it is rebuilt once the step is over.
void OrderTree::PanelsInserted(int first, int count)
{
    const TPanelList &order = m_document->Order();
    if (m_stale || first + count != order.Count()) {
        m_stale = true;
        return;
    }
    for (int i = first; i < first + count; ++i)
        AppendPanel(order.Item(i));
}

void OrderTree::PanelsAboutToBeRemoved(int first, int count)
{
    if (m_stale)
        return;
    const TPanelList &order = m_document->Order();
    for (int i = first + count - 1; i >= first; --i) {
        QTreeWidgetItem *node = m_nodes.take(&order.Item(i));
        if (!node)
            continue;
        QTreeWidgetItem *parent = node->parent();
        delete node;
        if (parent && parent->childCount() == 0)
            delete parent;
    }
}

void OrderTree::PanelReplaced(const TMyPanel &was, int position)
{
    QTreeWidgetItem *node = m_nodes.take(&was);
    if (m_stale || !node) {
        m_stale = true;
        return;
    }
    const TMyPanel &now = m_document->Order().Item(position);
    node->setText(0, PanelEditing::PanelText(now));
    m_nodes.insert(&now, node);
}

QString OrderTree::PanelName(const QTreeWidgetItem *item)
{
    return NameBeforeBracket(item->text(0));
}

QString OrderTree::BoxName(const QTreeWidgetItem *item)
{
    return item->parent() ? NameBeforeBracket(item->parent()->text(0)) : QString();
}
