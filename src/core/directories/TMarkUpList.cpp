/*
 * Reads and writes the markups directory, one "name|kind|applies to|price|flag" record a line,
 * with the list emptied before reading. Each line is parsed into a local record and added only
 * when its price parses. Save joins the five fields with '|' in the same order.
 */
#include "TMarkUpList.h"

#include "core/base/NumberText.h"
#include "core/base/RecordLine.h"
#include "core/base/TextFile.h"

namespace {
constexpr QChar kSeparator = u'|';
}

Status TMarkUpList::Load(const QString &path)
{
    Clear();
    return ReadRecordFile(
        path, [] {},
        [this](const QString &line) {
            TMyMarkUp markUp;
            RecordLine record(line, kSeparator);
            markUp.Name = record.Text(1);
            markUp.Type = record.Text(2);
            markUp.Mater = record.Text(3);
            // The price is required here, unlike the optional furniture price, so a missing or bad
            // price refuses the line.
            if (!record.Double(4, &markUp.Price))
                return record.Error();
            // Only the exact lowercase "true" enables a markup; anything else, an empty field
            // included, leaves it off.
            markUp.Use = record.Text(5) == u"true";
            Add(markUp);
            return QString();
        });
}

Status TMarkUpList::Save(const QString &path) const
{
    QStringList lines;
    for (const auto &m : m_items) {
        lines.append(QStringList{m->Name, m->Type, m->Mater, NumberText::FromDouble(m->Price),
                                 m->Use ? QStringLiteral("true") : QStringLiteral("false")}
                         .join(kSeparator));
    }
    return TextFile::WriteLines(path, lines);
}

void TMarkUpList::Add(const TMyMarkUp &markUp)
{
    Append(std::make_unique<TMyMarkUp>(markUp));
}

void TMarkUpList::Delete(int index)
{
    RemoveAt(index);
}
