#include "OrderTree.h"

#include "OrderTreeModel.h"
#include "gui/widgets/RowActions.h"
#include "core/base/TextFields.h"

#include <QAction>
#include <QShortcut>

OrderTree::OrderTree(QWidget *parent)
    : QTreeView(parent)
    , m_rows(new RowActions(this, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_F2, Qt::Key_Space},
                            [this](const QModelIndex &row) { Activate(row); }))
    , m_load(new QAction(QStringLiteral("Загрузить во вкладку\tEnter"), this))
{
    setObjectName(QStringLiteral("TreeView1"));
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every row is one line of text: the view need not measure 100,000 rows.
    setUniformRowHeights(true);
    auto *del = new QShortcut(QKeySequence::Delete, this, nullptr, nullptr, Qt::WidgetShortcut);
    connect(del, &QShortcut::activated, this, &OrderTree::deletePressed);
    m_load->setObjectName(QStringLiteral("LoadPanel"));
    connect(m_load, &QAction::triggered, this, [this] { Activate(currentIndex()); });
    // A double-click opens or closes a box row by itself.
    connect(this, &QTreeView::doubleClicked, this, [this](const QModelIndex &row) {
        if (!IsBox(row))
            Q_EMIT loadRequested(row);
    });
}

void OrderTree::SetMenu(QMenu *menu)
{
    m_rows->SetMenu(menu);
}

void OrderTree::Activate(const QModelIndex &row)
{
    if (!row.isValid())
        return;
    if (IsBox(row))
        setExpanded(row, !isExpanded(row));
    else
        Q_EMIT loadRequested(row);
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
