#include "OptimizerExport.h"

#include "OptimizerTables.h"
#include "core/directories/TMaterList.h"
#include "core/directories/TTorecList.h"
#include "core/model/CutSize.h"
#include "core/base/Plural.h"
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
        if (torec) {
            const QString name = Name(*torec);
            edge.code = m_tables.EdgeCodeAndAllowance(name, &edge.allowance);
            // A side without banding needs no code of the optimizer's.
            if (torec->Banded() && !m_tables.KnowsEdge(name))
                m_unknownEdges.insert(torec, QStringLiteral("торцовка «%1»").arg(name));
        }
        m_edges.insert(torec, edge);
        return edge;
    }

    qint64 Material(const TMyMater *mater)
    {
        auto found = m_materials.constFind(mater);
        if (found != m_materials.constEnd())
            return *found;
        qint64 code = 0;
        if (mater) {
            const QString name = mater->NMater + u' ' + mater->NShem;
            code = m_tables.MaterialCode(name);
            if (!m_tables.KnowsMaterial(name))
                m_unknownMaterials.insert(mater, QStringLiteral("материал «%1»").arg(name));
        }
        m_materials.insert(mater, code);
        return code;
    }

    // What of the panel the optimizer's tables do not know, each once.
    QStringList Unknown(const TMyPanel &panel) const
    {
        QStringList names;
        if (m_unknownMaterials.contains(panel.Mater))
            names.append(m_unknownMaterials.value(panel.Mater));
        for (const TMyTorec *torec : {panel.Torec1, panel.Torec2, panel.Torec3, panel.Torec4}) {
            const QString name = m_unknownEdges.value(torec);
            if (!name.isEmpty() && !names.contains(name))
                names.append(name);
        }
        return names;
    }

private:
    static QString Name(const TMyTorec &torec) { return torec.NTorec + u' ' + torec.NShem; }

    const OptimizerTables &m_tables;
    QHash<const TMyTorec *, OptimizerTables::Edge> m_edges;
    QHash<const TMyMater *, qint64> m_materials;
    // The entries the optimizer does not know, with what to call them.
    QHash<const TMyMater *, QString> m_unknownMaterials;
    QHash<const TMyTorec *, QString> m_unknownEdges;
};

} // namespace

Status Connect(const Folders &folders)
{
    const Status convert = ConvertTable::Check(folders.convert);
    return convert ? OptimizerTables::CheckBorders(folders.sheets) : convert;
}

QList<ConvertRecord> Collect(const TPanelList &order, const OptimizerTables &tables, bool reduce, QStringList *tooSmall,
                             QStringList *unknown)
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
        const QStringList missing = codes.Unknown(panel);
        if (!missing.isEmpty() && unknown)
            unknown->append(ConvertTable::RecordName(record, int(records.size())) + QStringLiteral(": ")
                            + missing.join(QStringLiteral(", ")));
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

QString CutWarning(const NearestNames &nearest, const QList<ConvertRecord> &records)
{
    QStringList panels;
    for (qsizetype i = 0; i < nearest.cut.size(); ++i) {
        const int row = nearest.cut.at(i);
        panels.append(ConvertTable::RecordName(records.at(row), row)
                      + QStringLiteral(": «%1»").arg(nearest.cutTexts.at(i)));
    }
    return ReasonMessage::ListPanels(
        QStringLiteral("Названия длиннее поля таблицы Convert.DBF (%1) записаны сокращенными:")
            .arg(Plural::Count(nearest.width, QStringLiteral("знак"), QStringLiteral("знака"),
                               QStringLiteral("знаков"))),
        panels);
}

// What the optimizer gets other than the order says, in one message.
QString Warning(const QStringList &unknown, const NearestNames &nearest, const QList<ConvertRecord> &records)
{
    QStringList parts;
    if (!unknown.isEmpty())
        parts.append(ReasonMessage::ListPanels(UnknownHeading, unknown));
    if (!nearest.cut.isEmpty())
        parts.append(CutWarning(nearest, records));
    if (!nearest.records.isEmpty())
        parts.append(NearestWarning(nearest, records));
    return parts.join(u'\n');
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
    QStringList unknown;
    const QList<ConvertRecord> records = Collect(order, tables, reduce, &tooSmall, &unknown);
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
    result.warning = Warning(unknown, nearest, records);
    return result;
}

} // namespace OptimizerExport
