#pragma once

#include "ReportRows.h"
#include "core/cutting/CuttingPlan.h"

#include <memory>
#include <vector>

// One label per piece of a plan in the order the pieces come off the saw:
// sheet by sheet as the plan numbers them, on each sheet cut by cut. Each
// label names the piece as PLAN.csv does and the plan's sheet it is cut
// from; its barcode holds that name.
class CutLabelSource
{
public:
    CutLabelSource(std::shared_ptr<const CuttingPlan> plan, const QString &orderFileName);

    qint64 Count() const { return static_cast<qint64>(m_pieces.size()); }
    ReportRows::Label At(qint64 n) const;

private:
    struct Piece
    {
        int material = 0;
        int sheet = 0; // of its material
        int piece = 0; // of the sheet's pieces
        int number = 0; // the plan's sheet number
    };

    std::shared_ptr<const CuttingPlan> m_plan;
    QString m_orderName;
    std::vector<Piece> m_pieces;
};
