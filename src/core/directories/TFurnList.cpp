/*
 * Reads and writes the furniture price list, one "name|price" record a line. Load hands
 * ReadRecordFile a reset callback that empties the list and a per-line parser whose empty return
 * accepts the line. Save writes the records back in list order.
 */
#include "TFurnList.h"

#include "core/base/NumberText.h"
#include "core/base/RecordLine.h"
#include "core/base/TextFile.h"

namespace {
constexpr QChar kSeparator = u'|';
}

Status TFurnList::Load(const QString &path)
{
    return ReadRecordFile(
        path, [this] { Clear(); },
        [this](const QString &line) {
            // Record fields are numbered from 1. The item is built locally and added only after
            // its price passes.
            TFurn furn;
            RecordLine record(line, kSeparator);
            furn.Name = record.Text(1);
            // A price that OptionalDouble refuses rejects the line with the record's own error
            // text. The name field is never checked.
            if (!record.OptionalDouble(2, &furn.Price))
                return record.Error();
            Add(furn);
            return QString();
        });
}

Status TFurnList::Save(const QString &path) const
{
    QStringList lines;
    for (const auto &f : m_items)
        lines.append(f->Name + kSeparator + NumberText::FromDouble(f->Price));
    return TextFile::WriteLines(path, lines);
}

void TFurnList::Add(const TFurn &furn)
{
    Append(std::make_unique<TFurn>(furn));
}
