#include "OrderTree.h"

#include "OrderTreeModel.h"
#include "model/TextFields.h"

#include <QShortcut>

OrderTree::OrderTree(QWidget *parent)
    : QTreeView(parent)
{
    setObjectName(QStringLiteral("TreeView1"));
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every row is one line of text: the view need not measure 100,000 rows.
    setUniformRowHeights(true);
    auto *del = new QShortcut(QKeySequence::Delete, this, nullptr, nullptr, Qt::WidgetShortcut);
    connect(del, &QShortcut::activated, this, &OrderTree::deletePressed);
}

void OrderTree::Follow(const OrderDocument &document)
{
    m_model = new OrderTreeModel(document, this);
    setModel(m_model);
}

bool OrderTree::IsBox(const QModelIndex &index)
{
    return index.isValid() && index.model()->rowCount(index) > 0;
}

QString OrderTree::Text(const QModelIndex &index)
{
    return index.data().toString();
}

QString OrderTree::PanelName(const QModelIndex &index)
{
    return NameBeforeBracket(Text(index));
}

QString OrderTree::BoxName(const QModelIndex &index)
{
    return index.parent().isValid() ? NameBeforeBracket(Text(index.parent())) : QString();
}

QModelIndex OrderTree::BoxNode(const QString &boxName) const
{
    return m_model ? m_model->BoxIndex(boxName) : QModelIndex();
}
