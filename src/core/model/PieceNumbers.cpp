#include "PieceNumbers.h"

#include "TPanelList.h"

PieceNumbers::PieceNumbers(const TPanelList &order)
{
    m_first.reserve(order.Count() + 1);
    qint64 next = 1;
    for (int i = 0; i < order.Count(); ++i) {
        m_first.append(next);
        next += qMax(0, order.Item(i).Kol);
    }
    m_first.append(next);
}

QString PieceNumbers::Range(int line) const
{
    const qint64 count = Count(line);
    if (count == 0)
        return {};
    const qint64 first = First(line);
    // An en dash: a spreadsheet would read "5-8" as a date.
    return count == 1 ? QString::number(first)
                      : QString::number(first) + u'\x2013' + QString::number(first + count - 1);
}
