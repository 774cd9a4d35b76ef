#include "LinkRows.h"

#include "DbfFile.h"
#include "core/directories/ReferenceDirectories.h"
#include "core/base/StoredText.h"
#include "core/base/TextFields.h"
#include "core/base/TextFile.h"

#include <QSet>

namespace LinkRows {

namespace {
constexpr QChar kSeparator = u'`';
}

Status ReadOldNames(const QString &folder, QStringList *names)
{
    names->clear();
    for (const QString &file : {MaterFile, TorecFile}) {
        // Copies of the first-generation folder do not always keep the letter case.
        const QString path = DbfFile::FindInFolder(folder, file);
        const Status read = TextFile::ReadEachLine(
            path.isEmpty() ? folder + u'/' + file : path, [] {},
            [&](const QString &line) {
                names->append(ColonField(line, 1));
                return QString();
            });
        if (!read) {
            names->clear();
            return read;
        }
    }
    return Status::Ok();
}

QList<LinkRow> Fill(const QStringList &oldNames, const QStringList &mapLines)
{
    // The last map line of each name wins.
    QHash<QString, LinkRow> links;
    for (const QString &line : mapLines)
        links.insert(GetField(line, 1, kSeparator),
                     {QString(), GetField(line, 2, kSeparator), GetField(line, 3, kSeparator)});
    QList<LinkRow> rows;
    rows.reserve(oldNames.size());
    for (const QString &name : oldNames) {
        LinkRow row = links.value(name);
        row.ralvex = name;
        rows.append(row);
    }
    return rows;
}

QStringList ItemChoices(const ReferenceDirectories &d)
{
    QStringList items;
    for (int i = 0; i < d.Maters.Count(); ++i)
        items.append(d.Maters.Item(i).NMater + u' ' + d.Maters.Item(i).NShem);
    for (int i = 0; i < d.Torecs.Count(); ++i)
        items.append(d.Torecs.Item(i).NTorec + u' ' + d.Torecs.Item(i).NShem);
    return items;
}

QStringList SchemeChoices(const ReferenceDirectories &d)
{
    QStringList schemes;
    for (int i = 0; i < d.Shems.Count(); ++i)
        schemes.append(d.Shems.Item(i).Name);
    return schemes;
}

QStringList Reasons(const QList<LinkRow> &rows)
{
    QStringList reasons;
    for (int i = 0; i < rows.size(); ++i) {
        const QString at = QStringLiteral(" в строке %1").arg(i + 1);
        reasons +=
            StoredText::Reasons(QStringLiteral("Название материала") + at, rows[i].mater, StoredText::Backtick, false);
        reasons +=
            StoredText::Reasons(QStringLiteral("Название схемы") + at, rows[i].shem, StoredText::Backtick, false);
    }
    return reasons;
}

QStringList Lines(const QList<LinkRow> &rows, const QStringList &mapLines)
{
    QStringList lines;
    QSet<QString> names;
    lines.reserve(rows.size());
    for (const LinkRow &row : rows) {
        lines.append(row.ralvex + kSeparator + row.mater + kSeparator + row.shem);
        names.insert(row.ralvex);
    }
    for (const QString &line : mapLines) {
        if (!line.isEmpty() && !names.contains(GetField(line, 1, kSeparator)))
            lines.append(line);
    }
    return lines;
}

} // namespace LinkRows
