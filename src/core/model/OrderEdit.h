#pragma once

#include "TPanelList.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

// One step of editing the order, kept so that it can be undone and redone:
// the panels it takes out (by their positions before the step) and the
// panels it appends at the end. It holds only what changed: while the step
// is done, the order owns the appended panels and the edit the taken ones;
// while it is undone, the other way round. The same panel objects go back
// and forth, so undoing restores the order exactly.
class OrderEdit
{
public:
    // The panels of one built box among the appended ones; its node shows
    // even when the rule left every panel out.
    struct Box
    {
        QString name;
        QString description;
        int count = 0;
    };

    OrderEdit() = default;
    OrderEdit(const OrderEdit &) = delete;
    OrderEdit &operator=(const OrderEdit &) = delete;

    // Before the step is first done.
    void TakeOut(int position) { m_positions.push_back(position); }
    template <typename Predicate>
    void TakeOutWhere(const TPanelList &order, Predicate matches)
    {
        for (int i = 0; i < order.Count(); ++i) {
            if (matches(order.Item(i)))
                TakeOut(i);
        }
    }
    void Append(const TMyPanel &panel)
    {
        m_appended.push_back(std::make_unique<TMyPanel>(panel));
        ++m_appendedCount;
    }
    void AppendBox(const QString &name, const QString &description, const std::vector<TMyPanel> &panels)
    {
        for (const TMyPanel &panel : panels)
            Append(panel);
        m_boxes.push_back({name, description, int(panels.size())});
    }
    // A changed panel: the view keeps its place for the panel that follows.
    void SetReplacing(bool replacing) { m_replacing = replacing; }

    // Nothing goes out and nothing comes in.
    bool ChangesNothing() const { return m_positions.empty() && AppendedCount() == 0; }
    int AppendedCount() const { return m_appendedCount; }
    int TakenCount() const { return int(m_positions.size()); }
    bool IsReplacing() const { return m_replacing && m_positions.size() == 1 && m_appendedCount == 1; }
    const std::vector<Box> &Boxes() const { return m_boxes; }

private:
    friend class OrderDocument;

    std::vector<int> m_positions; // ascending
    std::vector<std::unique_ptr<TMyPanel>> m_taken; // while done, by position
    std::vector<std::unique_ptr<TMyPanel>> m_appended; // while not done
    int m_appendedCount = 0;
    std::vector<Box> m_boxes;
    bool m_replacing = false;
    bool m_done = false;
    quint64 m_stateBefore = 0;
    quint64 m_stateAfter = 0;
};
