#pragma once

#include <QList>
#include <QString>

class TPanelList;

// Every piece of the order has a number of its own: the pieces of the first
// panel line are 1 to its count, those of the next line follow on, and so on
// in list order. The numbers do not depend on which panels a report shows,
// so a label and a cutting card of the same piece always agree.
class PieceNumbers
{
public:
    explicit PieceNumbers(const TPanelList &order);

    qint64 First(int line) const { return m_first.at(line); }
    qint64 Count(int line) const { return m_first.at(line + 1) - m_first.at(line); }
    qint64 Total() const { return m_first.last() - 1; }
    // "7", "5–8", or empty for a line without pieces.
    QString Range(int line) const;

private:
    QList<qint64> m_first; // one more than the lines: the number after the last piece
};
