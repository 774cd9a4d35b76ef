#include "CutList.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The number within its own input.
QString OwnNumber(const CutLine &line, int copy)
{
    if (line.firstNumber > 0)
        return QString::number(line.firstNumber + copy);
    const QString base = line.label.isEmpty() ? QString::number(line.row) : line.label;
    return line.count == 1 ? base : base + u'/' + QString::number(copy + 1);
}

QString InputPrefix(const CutLine &line)
{
    return line.input > 0 ? QString::number(line.input) + u'-' : QString();
}

} // namespace

QString CutLine::Number(int copy) const
{
    return InputPrefix(*this) + OwnNumber(*this, copy);
}

QString CutLine::Numbers() const
{
    const QString first = OwnNumber(*this, 0);
    return InputPrefix(*this) + (count <= 1 ? first : first + u'\x2013' + OwnNumber(*this, count - 1));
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

void CutList::Add(const CutList &other, int input, const QString &order)
{
    for (const CutGroup &group : other.groups) {
        QList<CutLine> &lines = Group(group.type, group.colour, Qt::CaseInsensitive).lines;
        for (CutLine line : group.lines) {
            line.input = input;
            line.order = order;
            lines.append(line);
        }
    }
    for (const QString &warning : other.warnings)
        warnings.append(order + QStringLiteral(": ") + warning);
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
    std::stable_sort(lines.begin(), lines.end(), [](const CutLine *a, const CutLine *b) {
        return std::pair(a->input, a->row) < std::pair(b->input, b->row);
    });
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
    const QString order = passing->order.isEmpty() ? QString() : QStringLiteral(" заказа «%1»").arg(passing->order);
    return QStringLiteral(
               "деталей %1, а за один раскрой — не больше 2 000 000; предел пройден на строке %2%3 (детали %4%5)")
        .arg(total)
        .arg(passing->row)
        .arg(order, passing->Numbers(), name);
}
