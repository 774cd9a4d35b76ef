#pragma once

#include "core/base/Status.h"

#include <QHash>
#include <QString>

// The optimizer's own tables in its "Sheets" folder: "Types.dbf" gives the
// code of a material name, "Borders.dbf" the code and the allowance (in
// millimetres) of an edge name. Both are read whole once per export; a name
// takes its first record (trailing blanks do not count, as in dBase), and a name the optimizer does not know has code 0
// and no allowance.
class OptimizerTables
{
public:
    static inline const QString TypesFile = QStringLiteral("Types.dbf");
    static inline const QString BordersFile = QStringLiteral("Borders.dbf");

    // The optimizer's numbers as its tables hold them: a code past 2^31 is
    // still that code (the field of "Convert.DBF" decides whether it fits).
    struct Edge
    {
        qint64 code = 0;
        qint64 allowance = 0;
    };

    // "Borders.dbf" can be read and has its fields.
    [[nodiscard]] static Status CheckBorders(const QString &sheetsFolder);
    [[nodiscard]] Status Load(const QString &sheetsFolder);

    qint64 MaterialCode(const QString &name) const;
    qint64 EdgeCodeAndAllowance(const QString &name, qint64 *allowance) const;
    // Whether the optimizer knows the name at all: code 0 may be its own.
    bool KnowsMaterial(const QString &name) const;
    bool KnowsEdge(const QString &name) const;

private:
    static QString Unpadded(const QString &name);

    QHash<QString, qint64> m_materials;
    QHash<QString, Edge> m_edges;
};
