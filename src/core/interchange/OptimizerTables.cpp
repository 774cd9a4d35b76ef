#include "OptimizerTables.h"

#include "DbfFile.h"

namespace {

Status OpenTable(const QString &folder, const QString &name, DbfFile *table)
{
    QString path;
    const Status found = DbfFile::Locate(folder, name, &path);
    return found ? table->Open(path) : found;
}

// The indexes of the named fields, or the reason when one is missing.
Status FieldIndexes(const DbfFile &table, std::initializer_list<const char *> names, QList<int> *indexes)
{
    for (const char *name : names) {
        const int index = table.FieldIndex(name);
        if (index < 0)
            return Status::Error(
                QStringLiteral("в таблице «%1» нет поля %2").arg(table.FileName(), QLatin1String(name)));
        indexes->append(index);
    }
    return Status::Ok();
}

// A number of more digits than any code or allowance is a damaged table:
// past fifteen digits its sums would no longer be exact.
Status NoNumber(const DbfFile &table, int record, int field, const char *fieldName)
{
    return Status::Error(QStringLiteral("в таблице «%1» запись %2: в поле %3 число %4 - больше 15 цифр, таблица "
                                        "повреждена")
                             .arg(table.FileName(), QString::number(record + 1), QLatin1String(fieldName),
                                  table.Text(record, field).trimmed()));
}

} // namespace

Status OptimizerTables::CheckBorders(const QString &sheetsFolder)
{
    DbfFile table;
    Status status = OpenTable(sheetsFolder, BordersFile, &table);
    QList<int> fields;
    if (status)
        status = FieldIndexes(table, {"NAME", "CODE", "PRIPUSK"}, &fields);
    return status;
}

Status OptimizerTables::Load(const QString &sheetsFolder)
{
    m_materials.clear();
    m_edges.clear();
    DbfFile types;
    QList<int> t;
    Status status = OpenTable(sheetsFolder, TypesFile, &types);
    if (status)
        status = FieldIndexes(types, {"Material", "CODE"}, &t);
    if (!status)
        return status;
    for (int r = 0; r < types.RecordCount(); ++r) {
        if (types.IsDeleted(r))
            continue;
        const QString name = types.Text(r, t[0]);
        if (m_materials.contains(name))
            continue;
        const std::optional<qint64> code = types.Integer(r, t[1]);
        if (!code)
            return NoNumber(types, r, t[1], "CODE");
        m_materials.insert(name, *code);
    }

    DbfFile borders;
    QList<int> b;
    status = OpenTable(sheetsFolder, BordersFile, &borders);
    if (status)
        status = FieldIndexes(borders, {"NAME", "CODE", "PRIPUSK"}, &b);
    if (!status)
        return status;
    for (int r = 0; r < borders.RecordCount(); ++r) {
        if (borders.IsDeleted(r))
            continue;
        const QString name = borders.Text(r, b[0]);
        if (m_edges.contains(name))
            continue;
        const std::optional<qint64> code = borders.Integer(r, b[1]);
        const std::optional<qint64> allowance = borders.Integer(r, b[2]);
        if (!code || !allowance)
            return NoNumber(borders, r, code ? b[2] : b[1], code ? "PRIPUSK" : "CODE");
        m_edges.insert(name, Edge{*code, *allowance});
    }
    return Status::Ok();
}

// dBase pads text fields with blanks and ignores trailing blanks when it
// compares them; so an edge without colour ("Нет" and a blank) finds "Нет".
QString OptimizerTables::Unpadded(const QString &name)
{
    qsizetype end = name.size();
    while (end > 0 && name.at(end - 1) == u' ')
        --end;
    return end == name.size() ? name : name.left(end);
}

qint64 OptimizerTables::MaterialCode(const QString &name) const
{
    return m_materials.value(Unpadded(name));
}

bool OptimizerTables::KnowsMaterial(const QString &name) const
{
    return m_materials.contains(Unpadded(name));
}

bool OptimizerTables::KnowsEdge(const QString &name) const
{
    return m_edges.contains(Unpadded(name));
}

qint64 OptimizerTables::EdgeCodeAndAllowance(const QString &name, qint64 *allowance) const
{
    const Edge edge = m_edges.value(Unpadded(name));
    *allowance = edge.allowance;
    return edge.code;
}
