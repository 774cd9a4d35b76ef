/*
 * Remembers column matches per header row in a stored list of up to kLimit items, each led by a
 * digest of the row. Load takes the first item whose digest matches; Store puts the new item first
 * and drops the older one for that row.
 */
#include "StoredCsvColumns.h"

#include "Settings.h"

#include <QCryptographicHash>

namespace {

// The digest and the columns, "digest|Длина, мм=2|Ширина, мм=3": no column
// name holds "|" or "=", and a digest needs no code page the file lacks.
constexpr QChar kPart = u'|';
constexpr QChar kIs = u'=';

QString Digest(const QStringList &header)
{
    // The cells are joined with newlines and hashed as UTF-8, so any change in a cell's text or in
    // the cells' order gives another digest.
    return QString::fromLatin1(QCryptographicHash::hash(header.join(u'\n').toUtf8(), QCryptographicHash::Sha1).toHex());
}

bool Known(const QString &name)
{
    return CsvImport::Required().contains(name) || CsvImport::Optional().contains(name);
}

CsvImport::Columns Parse(const QStringList &parts)
{
    CsvImport::Columns columns;
    for (const QString &part : parts) {
        // The name is the text before the first "=" and the index is all after it; a part whose
        // index is not a number or whose name is no known column is dropped.
        const QString name = part.section(kIs, 0, 0);
        bool ok = false;
        const int index = part.section(kIs, 1).toInt(&ok);
        if (ok && Known(name))
            columns.insert(name, index);
    }
    return columns;
}

QString Item(const QString &digest, const CsvImport::Columns &columns)
{
    QStringList parts{digest};
    for (const QString &name : CsvImport::Required() + CsvImport::Optional()) {
        if (columns.contains(name))
            parts.append(name + kIs + QString::number(columns.value(name)));
    }
    return parts.join(kPart);
}

} // namespace

namespace StoredCsvColumns {

CsvImport::Columns Load(const Settings &settings, const QStringList &header)
{
    const QString digest = Digest(header);
    for (const QString &item : settings.List(SettingKeys::CsvColumns, kLimit)) {
        QStringList parts = item.split(kPart);
        if (parts.takeFirst() == digest)
            return Parse(parts);
    }
    return {};
}

void Store(const QStringList &header, const CsvImport::Columns &columns, Settings &settings)
{
    const QString digest = Digest(header);
    QStringList items{Item(digest, columns)};
    for (const QString &item : settings.List(SettingKeys::CsvColumns, kLimit)) {
        if (items.size() < kLimit && item.section(kPart, 0, 0) != digest)
            items.append(item);
    }
    settings.SetList(SettingKeys::CsvColumns, items);
}

} // namespace StoredCsvColumns
