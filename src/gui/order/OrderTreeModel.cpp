#include "OrderTreeModel.h"

#include "core/document/OrderDocument.h"
#include "core/model/PanelEditing.h"
#include "core/model/TPanelList.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <iterator>

struct OrderTreeModel::Box
{
    QString name;
    QString description;
    std::vector<const TMyPanel *> panels;
    int row = 0; // its top-level row, kept in step as rows come and go
};

OrderTreeModel::OrderTreeModel(const OrderDocument &document, QObject *parent)
    : QAbstractItemModel(parent)
    , m_document(document)
{
    connect(&document, &OrderDocument::panelsInserted, this, &OrderTreeModel::PanelsInserted);
    connect(&document, &OrderDocument::boxAppended, this, &OrderTreeModel::AppendBox);
    connect(&document, &OrderDocument::panelsAboutToBeRemoved, this, &OrderTreeModel::PanelsAboutToBeRemoved);
    connect(&document, &OrderDocument::panelReplaced, this, &OrderTreeModel::PanelReplaced);
    // The rows of the order that was there point at panels that are gone.
    connect(&document, &OrderDocument::orderReset, this, &OrderTreeModel::Relayout);
    connect(&document, &OrderDocument::orderChanged, this, [this] {
        if (m_stale)
            Relayout();
    });
    Rebuild();
}

OrderTreeModel::~OrderTreeModel() = default;

QModelIndex OrderTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return size_t(row) < m_rows.size() ? createIndex(row, 0, nullptr) : QModelIndex();
    if (parent.internalPointer() || size_t(parent.row()) >= m_rows.size())
        return {};
    const Box *box = m_rows[size_t(parent.row())].box.get();
    if (!box || size_t(row) >= box->panels.size())
        return {};
    return createIndex(row, 0, const_cast<Box *>(box));
}

QModelIndex OrderTreeModel::parent(const QModelIndex &child) const
{
    const auto *box = child.isValid() ? static_cast<const Box *>(child.internalPointer()) : nullptr;
    return box ? createIndex(box->row, 0, nullptr) : QModelIndex();
}

int OrderTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_rows.size());
    if (parent.column() != 0 || parent.internalPointer())
        return 0;
    const Box *box = m_rows.at(size_t(parent.row())).box.get();
    return box ? int(box->panels.size()) : 0;
}

int OrderTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant OrderTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    if (const TMyPanel *panel = Panel(index))
        return PanelEditing::PanelText(*panel);
    const Box &box = *m_rows.at(size_t(index.row())).box;
    return PanelEditing::BoxText(box.name, box.description);
}

const TMyPanel *OrderTreeModel::Panel(const QModelIndex &index) const
{
    if (!index.isValid())
        return nullptr;
    if (const auto *box = static_cast<const Box *>(index.internalPointer()))
        return box->panels.at(size_t(index.row()));
    return m_rows.at(size_t(index.row())).panel;
}

QModelIndex OrderTreeModel::BoxIndex(const QString &boxName) const
{
    for (size_t row = m_rows.size(); row-- > 0;) {
        const Box *box = m_rows[row].box.get();
        if (box && !box->panels.empty() && box->name == boxName)
            return createIndex(int(row), 0, nullptr);
    }
    return {};
}

// Boxes in the order of their first panels, then the loose panels.
void OrderTreeModel::Rebuild()
{
    m_stale = false;
    m_rows.clear();
    m_removals.clear();
    const TPanelList &order = m_document.Order();
    std::vector<Row> loose;
    QHash<QString, Box *> boxes;
    Box *last = nullptr; // a box's panels mostly follow one another
    for (int i = 0; i < order.Count(); ++i) {
        const TMyPanel &p = order.Item(i);
        if (p.KName.isEmpty()) {
            loose.push_back({&p, nullptr});
            continue;
        }
        if (!last || last->name != p.KName) {
            Box *&box = boxes[p.KName];
            if (!box) {
                auto made = std::make_unique<Box>();
                made->name = p.KName;
                made->description = p.KDescription;
                box = made.get();
                m_rows.push_back({nullptr, std::move(made)});
            }
            last = box;
        }
        last->panels.push_back(&p);
    }
    m_rows.reserve(m_rows.size() + loose.size());
    for (Row &row : loose)
        m_rows.push_back(std::move(row));
    NumberBoxes(0);
}

void OrderTreeModel::Relayout()
{
    beginResetModel();
    Rebuild();
    endResetModel();
}

void OrderTreeModel::NumberBoxes(size_t from)
{
    for (size_t row = from; row < m_rows.size(); ++row) {
        if (m_rows[row].box)
            m_rows[row].box->row = int(row);
    }
}

void OrderTreeModel::InsertTopRow(Row row)
{
    const int at = int(m_rows.size());
    beginInsertRows({}, at, at);
    if (row.box)
        row.box->row = at;
    m_rows.push_back(std::move(row));
    endInsertRows();
}

void OrderTreeModel::AppendPanel(const TMyPanel &panel)
{
    if (panel.KName.isEmpty()) {
        InsertTopRow({&panel, nullptr});
        return;
    }
    QModelIndex boxIndex = BoxIndex(panel.KName);
    if (!boxIndex.isValid()) {
        auto box = std::make_unique<Box>();
        box->name = panel.KName;
        box->description = panel.KDescription;
        InsertTopRow({nullptr, std::move(box)});
        boxIndex = createIndex(int(m_rows.size()) - 1, 0, nullptr);
    }
    Box &box = *m_rows[size_t(boxIndex.row())].box;
    const int at = int(box.panels.size());
    beginInsertRows(boxIndex, at, at);
    box.panels.push_back(&panel);
    endInsertRows();
}

// A built box gets its row even when its composition left every panel out.
void OrderTreeModel::AppendBox(int first, int count, const QString &name, const QString &description)
{
    if (m_stale)
        return;
    auto box = std::make_unique<Box>();
    box->name = name;
    box->description = description;
    box->panels.reserve(size_t(count));
    for (int i = first; i < first + count; ++i)
        box->panels.push_back(&m_document.Order().Item(i));
    InsertTopRow({nullptr, std::move(box)});
}

// Panels put back by an undo go back to their rows. Others put back in the
// middle of the list have no place of their own in the tree.
void OrderTreeModel::PanelsInserted(int first, int count)
{
    if (!m_stale && PutBack(first, count))
        return;
    const TPanelList &order = m_document.Order();
    if (m_stale || first + count != order.Count()) {
        m_stale = true;
        return;
    }
    for (int i = first; i < first + count; ++i)
        AppendPanel(order.Item(i));
}

QModelIndex OrderTreeModel::Find(const TMyPanel *panel) const
{
    for (size_t row = 0; row < m_rows.size(); ++row) {
        const Row &top = m_rows[row];
        if (top.panel == panel)
            return createIndex(int(row), 0, nullptr);
        if (!top.box)
            continue;
        const std::vector<const TMyPanel *> &panels = top.box->panels;
        for (size_t child = 0; child < panels.size(); ++child) {
            if (panels[child] == panel)
                return createIndex(int(child), 0, top.box.get());
        }
    }
    return {};
}

void OrderTreeModel::RemoveTopRows(Removal &removal, int first, int last)
{
    beginRemoveRows({}, first, last);
    Removal::Taken &taken = removal.taken.emplace_back();
    taken.first = first;
    const auto begin = m_rows.begin() + first;
    const auto end = m_rows.begin() + last + 1;
    taken.rows.assign(std::make_move_iterator(begin), std::make_move_iterator(end));
    m_rows.erase(begin, end);
    NumberBoxes(size_t(first));
    endRemoveRows();
}

void OrderTreeModel::RemoveChildren(Removal &removal, int boxRow, int first, int last)
{
    beginRemoveRows(createIndex(boxRow, 0, nullptr), first, last);
    std::vector<const TMyPanel *> &panels = m_rows[size_t(boxRow)].box->panels;
    Removal::Taken &taken = removal.taken.emplace_back();
    taken.boxRow = boxRow;
    taken.first = first;
    taken.children.assign(panels.begin() + first, panels.begin() + last + 1);
    panels.erase(panels.begin() + first, panels.begin() + last + 1);
    endRemoveRows();
}

// One walk from the last row up: neighbouring rows go together, and a box
// whose panels all go goes as one row.
void OrderTreeModel::PanelsAboutToBeRemoved(int first, int count)
{
    if (m_stale)
        return;
    const TPanelList &order = m_document.Order();
    Removal removal;
    removal.panels.reserve(size_t(count));
    for (int i = first; i < first + count; ++i)
        removal.panels.push_back(&order.Item(i));
    const QSet<const TMyPanel *> going(removal.panels.begin(), removal.panels.end());
    qsizetype left = going.size();

    // Takes the box's panels that go out of it, neighbours together; true
    // when they were all it had, so that the box row goes instead.
    const auto boxEmptied = [&](int boxRow) {
        const std::vector<const TMyPanel *> &panels = m_rows[size_t(boxRow)].box->panels;
        qsizetype found = 0;
        for (const TMyPanel *panel : panels)
            found += going.contains(panel);
        left -= found;
        if (found == 0 || found == qsizetype(panels.size()))
            return found > 0;
        int end = -1;
        for (int child = int(panels.size()) - 1; child >= -1; --child) {
            if (child >= 0 && going.contains(panels[size_t(child)])) {
                if (end < 0)
                    end = child;
            } else if (end >= 0) {
                RemoveChildren(removal, boxRow, child + 1, end);
                end = -1;
            }
        }
        return false;
    };

    int end = -1; // the last row of a run of top rows that go
    int row = int(m_rows.size()) - 1;
    for (; row >= 0 && left > 0; --row) {
        const Row &top = m_rows[size_t(row)];
        bool goes = false;
        if (top.panel) {
            goes = going.contains(top.panel);
            left -= goes;
        } else {
            goes = boxEmptied(row);
        }
        if (goes) {
            if (end < 0)
                end = row;
        } else if (end >= 0) {
            RemoveTopRows(removal, row + 1, end);
            end = -1;
        }
    }
    if (end >= 0)
        RemoveTopRows(removal, row + 1, end);
    removal.whole = left == 0;
    m_removals.push_back(std::move(removal));
}

// An undo puts panels back in the runs it took them out, the last run taken
// the first put back; removals above the one found were never put back and
// are dropped. The rows go back in the reverse order of their removal; a
// tree that has no room for them is laid out anew when the step is over.
bool OrderTreeModel::PutBack(int first, int count)
{
    const TPanelList &order = m_document.Order();
    const auto same = [&](const Removal &removal) {
        if (removal.panels.size() != size_t(count))
            return false;
        for (int i = 0; i < count; ++i) {
            if (removal.panels[size_t(i)] != &order.Item(first + i))
                return false;
        }
        return true;
    };
    auto found = std::find_if(m_removals.rbegin(), m_removals.rend(), same);
    if (found == m_removals.rend())
        return false;
    Removal removal = std::move(*found);
    m_removals.erase(std::prev(found.base()), m_removals.end());
    if (!removal.whole)
        return false;
    for (auto taken = removal.taken.rbegin(); taken != removal.taken.rend(); ++taken) {
        if (taken->boxRow < 0) {
            if (size_t(taken->first) > m_rows.size()) {
                m_stale = true;
                return true;
            }
            const int last = taken->first + int(taken->rows.size()) - 1;
            beginInsertRows({}, taken->first, last);
            m_rows.insert(m_rows.begin() + taken->first, std::make_move_iterator(taken->rows.begin()),
                          std::make_move_iterator(taken->rows.end()));
            NumberBoxes(size_t(taken->first));
            endInsertRows();
            continue;
        }
        Box *box = size_t(taken->boxRow) < m_rows.size() ? m_rows[size_t(taken->boxRow)].box.get() : nullptr;
        if (!box || size_t(taken->first) > box->panels.size()) {
            m_stale = true;
            return true;
        }
        const int last = taken->first + int(taken->children.size()) - 1;
        beginInsertRows(createIndex(taken->boxRow, 0, nullptr), taken->first, last);
        box->panels.insert(box->panels.begin() + taken->first, taken->children.begin(), taken->children.end());
        endInsertRows();
    }
    return true;
}

void OrderTreeModel::PanelReplaced(const TMyPanel &was, int position)
{
    const QModelIndex index = m_stale ? QModelIndex() : Find(&was);
    if (!index.isValid()) {
        m_stale = true;
        return;
    }
    const TMyPanel *now = &m_document.Order().Item(position);
    if (auto *box = static_cast<Box *>(index.internalPointer()))
        box->panels[size_t(index.row())] = now;
    else
        m_rows[size_t(index.row())].panel = now;
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole});
}
