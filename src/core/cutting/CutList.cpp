#include "CutList.h"

#include <algorithm>
#include <vector>

QString CutLine::Number(int copy) const
{
    if (firstNumber > 0)
        return QString::number(firstNumber + copy);
    const QString base = label.isEmpty() ? QString::number(row) : label;
    return count == 1 ? base : base + u'/' + QString::number(copy + 1);
}

QString CutLine::Numbers() const
{
    return count <= 1 ? Number(0) : Number(0) + u'\x2013' + Number(count - 1);
}

QString CutGroup::Name() const
{
    if (type.isEmpty() && colour.isEmpty())
        return QStringLiteral("без материала");
    return colour.isEmpty() ? type : type + u' ' + colour;
}

qint64 CutGroup::PieceCount() const
{
    qint64 pieces = 0;
    for (const CutLine &line : lines)
        pieces += line.count;
    return pieces;
}

CutGroup &CutList::Group(const QString &type, const QString &colour, Qt::CaseSensitivity cs)
{
    const QString exact = type + u'\x1f' + colour;
    const QString key = cs == Qt::CaseSensitive ? exact : exact.toCaseFolded();
    const auto found = m_index.constFind(key);
    if (found != m_index.cend())
        return groups[*found];
    m_index.insert(key, groups.size());
    groups.append(CutGroup{type, colour, {}});
    return groups.last();
}

qint64 CutList::PieceCount() const
{
    qint64 pieces = 0;
    for (const CutGroup &group : groups)
        pieces += group.PieceCount();
    return pieces;
}

QString CutList::OverLimit() const
{
    const qint64 total = PieceCount();
    if (total <= MaxPieces)
        return {};
    // The limit is passed at a line of the list as it was read, not of a group.
    std::vector<const CutLine *> lines;
    for (const CutGroup &group : groups) {
        for (const CutLine &line : group.lines)
            lines.push_back(&line);
    }
    std::stable_sort(lines.begin(), lines.end(), [](const CutLine *a, const CutLine *b) { return a->row < b->row; });
    qint64 sum = 0;
    const CutLine *passing = lines.back();
    for (const CutLine *line : lines) {
        sum += line->count;
        if (sum > MaxPieces) {
            passing = line;
            break;
        }
    }
    static_assert(MaxPieces == 2'000'000, "the message names the limit");
    const QString name = passing->name.isEmpty() ? QString() : QStringLiteral(" «%1»").arg(passing->name);
    return QStringLiteral(
               "деталей %1, а за один раскрой — не больше 2 000 000; предел пройден на строке %2 (детали %3%4)")
        .arg(total)
        .arg(passing->row)
        .arg(passing->Numbers(), name);
}
