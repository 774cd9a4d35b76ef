#pragma once

#include <QAbstractItemModel>

#include <memory>
#include <vector>

class OrderDocument;
struct TMyPanel;

// The order tree as a model over the order itself: boxes with their panels,
// then the loose panels. Rows point at the order's panels and their texts
// are made when a view asks for them, so a 100,000-panel order costs a
// pointer a panel here. It follows the order document: panels added go to
// the end of their box or of the tree, a changed panel keeps its row,
// removed panels take their rows (and a box they leave empty) with them and
// come back to the same rows when an undo puts them back, and another order
// lays the tree out anew, boxes first.
class OrderTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit OrderTreeModel(const OrderDocument &document, QObject *parent = nullptr);
    ~OrderTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The panel of a row, or nullptr for a box.
    const TMyPanel *Panel(const QModelIndex &index) const;
    // The last box row of that name that holds panels, as a panel added to
    // the box finds it.
    QModelIndex BoxIndex(const QString &boxName) const;

private:
    struct Box;
    // A top-level row: a loose panel, or a box.
    struct Row
    {
        const TMyPanel *panel = nullptr;
        std::unique_ptr<Box> box;
    };

    // The rows one removal took out, in the order it took them, so that the
    // same panels put back go back where they were.
    struct Removal
    {
        struct Taken
        {
            int boxRow = -1; // the box they were taken from, or -1 for top rows
            int first = 0;
            std::vector<const TMyPanel *> children;
            std::vector<Row> rows;
        };
        std::vector<const TMyPanel *> panels; // in list order
        std::vector<Taken> taken;
        bool whole = true; // every panel had its row
    };

    void Rebuild();
    void Relayout();
    void AppendPanel(const TMyPanel &panel);
    void AppendBox(int first, int count, const QString &name, const QString &description);
    void PanelsInserted(int first, int count);
    void PanelsAboutToBeRemoved(int first, int count);
    void PanelReplaced(const TMyPanel &was, int position);
    // Where a panel's row is: its index, or an invalid one.
    QModelIndex Find(const TMyPanel *panel) const;
    void RemoveTopRows(Removal &removal, int first, int last);
    void RemoveChildren(Removal &removal, int boxRow, int first, int last);
    // Puts the rows of the removal of these panels back; false when there is
    // none, or the tree has no place for them.
    bool PutBack(int first, int count);
    void InsertTopRow(Row row);
    void NumberBoxes(size_t from);

    const OrderDocument &m_document;
    std::vector<Row> m_rows;
    std::vector<Removal> m_removals; // the last one last
    // Panels were put back where the tree has no place for them: it is laid
    // out anew when the step is over.
    bool m_stale = false;
};
