#include "CutLabelSource.h"

#include "core/cutting/CutSequence.h"

CutLabelSource::CutLabelSource(std::shared_ptr<const CuttingPlan> plan, const QString &orderFileName)
    : m_plan(std::move(plan))
    , m_orderName(ReportRows::Title(orderFileName))
{
    int number = 0;
    for (int m = 0; m < m_plan->materials.size(); ++m) {
        const MaterialPlan &material = m_plan->materials.at(m);
        for (int s = 0; s < material.sheets.size(); ++s) {
            ++number;
            for (int p : CutSequence(material.sheets.at(s), m_plan->kerf).PieceOrder())
                m_pieces.push_back(Piece{m, s, p, number});
        }
    }
}

ReportRows::Label CutLabelSource::At(qint64 n) const
{
    const Piece &ref = m_pieces.at(static_cast<size_t>(n));
    const MaterialPlan &material = m_plan->materials.at(ref.material);
    const PlacedPiece &piece = material.sheets.at(ref.sheet).pieces.at(ref.piece);
    const CutLine &line = material.job.group.lines.at(piece.line);
    ReportRows::Label label;
    // Pieces of several orders cut together go back each to its own.
    label.orderName = line.order.isEmpty() ? m_orderName : line.order;
    label.panelName = line.name;
    label.size = ReportRows::SizeText(line.length, line.width);
    label.material = material.job.group.Name();
    for (int side = 0; side < 4; ++side)
        label.banded[side] = line.banded[side];
    label.piece = line.firstNumber > 0 ? line.firstNumber + piece.copy : 0;
    label.code = line.Number(piece.copy);
    label.sheet = QStringLiteral("Лист %1").arg(ref.number);
    return label;
}
