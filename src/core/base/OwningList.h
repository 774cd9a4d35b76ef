#pragma once

#include <QSet>
#include <QStringList>

#include <memory>
#include <vector>

// An ordered list that owns its records. Records stay where they are in
// memory while the list grows, because order panels refer to directory
// records by address.
template <typename T>
class OwningList
{
public:
    int Count() const { return int(m_items.size()); }
    T &Item(int index) { return *m_items.at(size_t(index)); }
    const T &Item(int index) const { return *m_items.at(size_t(index)); }
    void Clear() { m_items.clear(); }

    // The distinct values of a text field, in order of first appearance.
    QStringList Distinct(QString T::*field) const
    {
        QStringList values;
        QSet<QString> seen;
        const QString *last = nullptr; // neighbours often repeat it, as a box's panels its name
        for (const auto &item : m_items) {
            const QString &value = (*item).*field;
            if (last && *last == value)
                continue;
            last = &value;
            if (!seen.contains(value)) {
                seen.insert(value);
                values.append(value);
            }
        }
        return values;
    }

    template <typename Predicate>
    T *FindFirst(Predicate matches) const
    {
        for (const auto &item : m_items) {
            if (matches(*item))
                return item.get();
        }
        return nullptr;
    }

protected:
    T &Append(std::unique_ptr<T> item)
    {
        m_items.push_back(std::move(item));
        return *m_items.back();
    }
    T &AppendNew() { return Append(std::make_unique<T>()); }
    void RemoveAt(int index) { m_items.erase(m_items.begin() + index); }
    std::unique_ptr<T> TakeAt(int index)
    {
        std::unique_ptr<T> item = std::move(m_items[size_t(index)]);
        RemoveAt(index);
        return item;
    }
    void InsertAt(int index, std::unique_ptr<T> item) { m_items.insert(m_items.begin() + index, std::move(item)); }

    // Removes the first record the predicate matches, then appends a copy of
    // the given one: a replaced record moves to the end of the list.
    template <typename Predicate>
    void ReplaceAtEnd(const T &record, Predicate sameKey)
    {
        auto copy = std::make_unique<T>(record);
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (sameKey(*m_items[i])) {
                RemoveAt(int(i));
                break;
            }
        }
        Append(std::move(copy));
    }

    std::vector<std::unique_ptr<T>> m_items;
};
