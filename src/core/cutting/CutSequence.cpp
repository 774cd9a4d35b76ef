/*
 * Orders one sheet's cuts by splitting the sheet step by step. The constructor indexes pieces and
 * offcuts by their corner, then Work makes each of a part's lowest-stage cuts in plan order. Each
 * cut splits whichever sub-part holds its midpoint, and Work then recurses into the parts so made.
 * Free credits each resulting part that has no cut left inside it to a piece, an offcut or waste
 * on the cut that made it. Cuts get their numbers only after the whole walk, so the numbering
 * follows the order they were appended.
 */
#include "CutSequence.h"

#include <algorithm>
#include <climits>

namespace {

// Where a cut lies: the middle of its line.
bool Inside(const PlanRect &r, const PlanCut &cut)
{
    // Doubled coordinates keep the midpoint exact for odd lengths: an along cut at x = 100 of
    // length 501 gives x2 = 701, that is 350.5 doubled, with no rounding. The bounds are
    // inclusive, so a cut on a part's edge counts as inside it.
    const qint64 x2 = 2 * qint64(cut.x) + (cut.along ? cut.length : 0);
    const qint64 y2 = 2 * qint64(cut.y) + (cut.along ? 0 : cut.length);
    return x2 >= 2 * qint64(r.x) && x2 <= 2 * (qint64(r.x) + r.length) && y2 >= 2 * qint64(r.y)
           && y2 <= 2 * (qint64(r.y) + r.width);
}

quint64 Corner(int x, int y)
{
    // Casting y to quint32 zero-extends it, so y never touches the upper 32 bits that hold x.
    return (quint64(quint32(x)) << 32) | quint32(y);
}

bool Contains(const PlanRect &r, int x, int y, int length, int width)
{
    // The piece or offcut must lie wholly within the part; sharing its corner is not enough.
    return x >= r.x && y >= r.y && x + length <= r.x + r.length && y + width <= r.y + r.width;
}

} // namespace

CutSequence::CutSequence(const PlanSheet &sheet, int kerf)
    : m_sheet(sheet)
    , m_kerf(kerf)
{
    m_cuts.reserve(sheet.cuts.size());
    // Two pieces on the same corner would leave only the later index in the hash, since insert
    // replaces.
    for (int i = 0; i < sheet.pieces.size(); ++i)
        m_pieceAt.insert(Corner(sheet.pieces.at(i).x, sheet.pieces.at(i).y), i);
    for (int i = 0; i < sheet.offcuts.size(); ++i)
        m_offcutAt.insert(Corner(sheet.offcuts.at(i).x, sheet.offcuts.at(i).y), i);
    // A trim narrower than the kerf has the blade partly past the sheet's
    // edge: the first part reaches out to it, so that the trim cuts it.
    Part whole{sheet.Extent(), {}};
    whole.cuts.reserve(sheet.cuts.size());
    for (int i = 0; i < sheet.cuts.size(); ++i)
        whole.cuts.append(i);
    Work(std::move(whole));
    // Numbers are given afterwards because Work appends cuts in recursion order, not stage by
    // stage across the sheet.
    for (int i = 0; i < m_cuts.size(); ++i)
        m_cuts[i].number = i + 1;
}

// Makes every cut of the part's lowest stage, in the plan's order, each
// splitting the piece of the part it falls in; then works each piece so made.
void CutSequence::Work(Part part)
{
    // Ends the recursion; Free has already credited a part with no cuts.
    if (part.cuts.isEmpty())
        return;
    int stage = INT_MAX;
    for (int i : part.cuts)
        stage = std::min(stage, m_sheet.cuts.at(i).stage);
    QList<int> batch;
    for (int i : part.cuts) {
        if (m_sheet.cuts.at(i).stage == stage)
            batch.append(i);
    }
    // The part is split in place: each cut replaces the part it falls in with its before and after
    // halves, searched for from the last part back.
    QList<Part> parts{std::move(part)};
    for (int i : batch) {
        const PlanCut &planCut = m_sheet.cuts.at(i);
        Cut cut;
        cut.cut = planCut;
        qsizetype at = parts.size() - 1;
        while (at >= 0 && !Inside(parts.at(at).rect, planCut))
            --at;
        // A cut whose midpoint lies in no remaining part, such as one in a kerf, is still listed,
        // with fence 0 and nothing freed.
        if (at < 0) {
            m_cuts.append(cut);
            continue;
        }
        const Part &whole = parts.at(at);
        const PlanRect &r = whole.rect;
        Part before, after;
        if (planCut.along) {
            // Example: a part at y = 10 and a cut at y = 610 give fence 600. With kerf 4, the
            // after part starts at 614. The min keeps `from` inside the part, so a cut near its
            // far edge yields an after width of 0.
            cut.fence = planCut.y - r.y;
            before.rect = PlanRect{r.x, r.y, r.length, cut.fence};
            const int from = std::min(r.y + r.width, planCut.y + m_kerf);
            after.rect = PlanRect{r.x, from, r.length, r.y + r.width - from};
        } else {
            cut.fence = planCut.x - r.x;
            before.rect = PlanRect{r.x, r.y, cut.fence, r.width};
            const int from = std::min(r.x + r.length, planCut.x + m_kerf);
            after.rect = PlanRect{from, r.y, r.x + r.length - from, r.width};
        }
        for (int j : whole.cuts) {
            if (j == i)
                continue;
            const PlanCut &other = m_sheet.cuts.at(j);
            (Inside(before.rect, other) ? before : after).cuts.append(j);
        }
        // Freed before the cut is appended, so the cut row carries what it frees.
        Free(before, &cut);
        Free(after, &cut);
        m_cuts.append(cut);
        parts.removeAt(at);
        if (after.rect.length > 0 && after.rect.width > 0)
            parts.insert(at, std::move(after));
        // Inserting before at the same index puts it ahead of after; empty or negative parts are
        // dropped.
        if (before.rect.length > 0 && before.rect.width > 0)
            parts.insert(at, std::move(before));
    }
    for (Part &p : parts)
        Work(std::move(p));
}

// A part no later cut falls in comes off by this cut.
void CutSequence::Free(const Part &part, Cut *cut) const
{
    // A part with cuts still inside, or with no area, frees nothing yet.
    if (!part.cuts.isEmpty() || part.rect.length <= 0 || part.rect.width <= 0)
        return;
    const quint64 corner = Corner(part.rect.x, part.rect.y);
    const auto piece = m_pieceAt.constFind(corner);
    if (piece != m_pieceAt.constEnd()) {
        const PlacedPiece &p = m_sheet.pieces.at(*piece);
        if (Contains(part.rect, p.x, p.y, p.length, p.width)) {
            cut->pieces.append(*piece);
            return;
        }
    }
    const auto offcut = m_offcutAt.constFind(corner);
    if (offcut != m_offcutAt.constEnd()) {
        const PlanRect &o = m_sheet.offcuts.at(*offcut);
        if (Contains(part.rect, o.x, o.y, o.length, o.width)) {
            cut->offcuts.append(*offcut);
            return;
        }
    }
    // Counts each part that is neither a placed piece nor a listed offcut.
    ++cut->waste;
}

QList<int> CutSequence::PieceOrder() const
{
    QList<int> order;
    order.reserve(m_sheet.pieces.size());
    QList<bool> freed(m_sheet.pieces.size(), false);
    for (const Cut &cut : m_cuts) {
        for (int i : cut.pieces) {
            // A piece credited by several cuts appears once, at its first.
            if (!freed.at(i)) {
                freed[i] = true;
                order.append(i);
            }
        }
    }
    for (int i = 0; i < m_sheet.pieces.size(); ++i) {
        if (!freed.at(i))
            order.append(i);
    }
    return order;
}

QString CutSequence::Direction(bool along)
{
    return along ? QStringLiteral("вдоль") : QStringLiteral("поперек");
}

QString CutSequence::Result(const Cut &cut, const CutGroup &group) const
{
    QStringList parts;
    for (int i : cut.pieces) {
        const PlacedPiece &p = m_sheet.pieces.at(i);
        // The line's Number turns the piece's copy into the label shown, for example "4/2".
        parts << QStringLiteral("деталь ") + group.lines.at(p.line).Number(p.copy);
    }
    for (int i : cut.offcuts) {
        const PlanRect &o = m_sheet.offcuts.at(i);
        parts << QStringLiteral("остаток %1 × %2").arg(o.length).arg(o.width);
    }
    if (cut.waste > 0)
        parts << QStringLiteral("отход");
    return parts.join(QStringLiteral(", "));
}
