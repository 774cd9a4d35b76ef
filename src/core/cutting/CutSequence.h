#pragma once

#include "CuttingPlan.h"

#include <QHash>
#include <QList>
#include <QString>

// A sheet's cuts in the order the operator makes them, each with what the
// fence is set to and what comes off: the edge trims first, then every
// first-stage cut of the sheet, then the cuts of each strip in turn (all its
// crosscuts, then each stack's cuts), and so on down the stages. A part
// comes off by the cut that frees it, when no later cut falls inside it.
class CutSequence
{
public:
    struct Cut
    {
        int number = 0; // from 1 on its sheet
        PlanCut cut;
        // From the part's edge nearer the sheet's origin to the cut: what
        // the fence is set to; for a first-stage cut the strip's width.
        int fence = 0;
        QList<int> pieces; // of the sheet's pieces, freed by this cut
        QList<int> offcuts; // of the sheet's offcuts
        int waste = 0; // parts that are neither

        int X2() const { return cut.along ? cut.x + cut.length : cut.x; }
        int Y2() const { return cut.along ? cut.y : cut.y + cut.length; }
    };

    CutSequence(const PlanSheet &sheet, int kerf);

    const QList<Cut> &Cuts() const { return m_cuts; }
    // The sheet's pieces in the order they come off the saw; a piece no cut
    // frees (the whole trimmed sheet, without trims) at the end.
    QList<int> PieceOrder() const;
    // "вдоль" for a cut along the sheet's length, else "поперек".
    static QString Direction(bool along);
    // What comes off: "деталь 4/2, остаток 980 × 376, отход".
    QString Result(const Cut &cut, const CutGroup &group) const;

private:
    struct Part
    {
        PlanRect rect;
        QList<int> cuts; // of the sheet's cuts falling inside, in the plan's order
    };

    void Work(Part part);
    void Free(const Part &part, Cut *cut) const;

    const PlanSheet &m_sheet;
    int m_kerf = 0;
    QHash<quint64, int> m_pieceAt; // by the corner nearer the origin
    QHash<quint64, int> m_offcutAt;
    QList<Cut> m_cuts;
};
