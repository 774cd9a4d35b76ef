#include "OptimizerExport.h"

#include "OptimizerTables.h"
#include "core/directories/TMaterList.h"
#include "core/directories/TTorecList.h"
#include "core/model/CutSize.h"
#include "core/base/ReasonMessage.h"
#include "core/model/TPanelList.h"

#include <QHash>

namespace OptimizerExport {

namespace {

// The optimizer knows a material or an edge banding by its type, a blank
// and its colour. Each directory record is looked up once per export.
class CodeCache
{
public:
    explicit CodeCache(const OptimizerTables &tables)
        : m_tables(tables)
    {
    }

    OptimizerTables::Edge Edge(const TMyTorec *torec)
    {
        auto found = m_edges.constFind(torec);
        if (found != m_edges.constEnd())
            return *found;
        OptimizerTables::Edge edge;
        if (torec)
            edge.code = m_tables.EdgeCodeAndAllowance(torec->NTorec + u' ' + torec->NShem, &edge.allowance);
        m_edges.insert(torec, edge);
        return edge;
    }

    int Material(const TMyMater *mater)
    {
        auto found = m_materials.constFind(mater);
        if (found != m_materials.constEnd())
            return *found;
        const int code = mater ? m_tables.MaterialCode(mater->NMater + u' ' + mater->NShem) : 0;
        m_materials.insert(mater, code);
        return code;
    }

private:
    const OptimizerTables &m_tables;
    QHash<const TMyTorec *, OptimizerTables::Edge> m_edges;
    QHash<const TMyMater *, int> m_materials;
};

} // namespace

Status Connect(const Folders &folders)
{
    const Status convert = ConvertTable::Check(folders.convert);
    return convert ? OptimizerTables::CheckBorders(folders.sheets) : convert;
}

QList<ConvertRecord> Collect(const TPanelList &order, const OptimizerTables &tables, bool reduce, QStringList *tooSmall)
{
    CodeCache codes(tables);
    QList<ConvertRecord> records;
    records.reserve(order.Count());
    for (int i = 0; i < order.Count(); ++i) {
        const TMyPanel &panel = order.Item(i);
        if (!panel.Cutting)
            continue;
        OptimizerTables::Edge e1 = codes.Edge(panel.Torec1);
        OptimizerTables::Edge e2 = codes.Edge(panel.Torec2);
        OptimizerTables::Edge e3 = codes.Edge(panel.Torec3);
        OptimizerTables::Edge e4 = codes.Edge(panel.Torec4);
        if (!reduce)
            e1.allowance = e2.allowance = e3.allowance = e4.allowance = 0;
        ConvertRecord record;
        record.name = panel.KName.isEmpty() ? panel.Name : panel.Name + u'/' + panel.KName;
        record.panel = &panel;
        record.line = i + 1;
        // Edges 2 and 3 lie along the width and shorten the length; 1 and 4
        // the width. In 64 bits, so that no allowance wraps a size around.
        const qint64 length = qint64(panel.Length) - e2.allowance - e3.allowance;
        const qint64 width = qint64(panel.Width) - e1.allowance - e4.allowance;
        if ((length < 1 || width < 1) && tooSmall)
            tooSmall->append(CutSize::PanelText(panel, i + 1, {length, width}));
        record.numbers = {length, width, panel.Kol, 1, e3.code, e2.code, e1.code, e4.code, codes.Material(panel.Mater)};
        records.append(std::move(record));
    }
    return records;
}

namespace {

QString NearestWarning(const NearestNames &nearest, const QList<ConvertRecord> &records)
{
    QStringList panels;
    for (int row : nearest.records)
        panels.append(ConvertTable::RecordName(records.at(row), row));
    return ReasonMessage::ListPanels(
        QStringLiteral("В кодировке таблицы Convert.DBF (%1) нет некоторых знаков названий, они записаны ближайшими "
                       "(%2):")
            .arg(QLatin1String(nearest.codePage), nearest.replaced.join(QStringLiteral(", "))),
        panels);
}

} // namespace

Result Export(const TPanelList &order, const Folders &folders, bool reduce)
{
    Result result;
    OptimizerTables tables;
    result.status = tables.Load(folders.sheets);
    if (!result.status)
        return result;
    QStringList tooSmall;
    const QList<ConvertRecord> records = Collect(order, tables, reduce, &tooSmall);
    if (!tooSmall.isEmpty()) {
        result.refused = true;
        result.status = Status::Error(ReasonMessage::ListPanels(TooSmallHeading, tooSmall));
        return result;
    }
    NearestNames nearest;
    result.status = ConvertTable::Write(folders.convert, records, &nearest);
    if (!result.status)
        return result;
    result.written = int(records.size());
    if (!nearest.records.isEmpty())
        result.warning = NearestWarning(nearest, records);
    return result;
}

} // namespace OptimizerExport
