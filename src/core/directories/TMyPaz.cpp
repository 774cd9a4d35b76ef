/*
 * Reads and writes the single groove price held in the first line of its file. Load stops the line
 * reader after one line and turns a first line that is not a number into 0.
 */
#include "TMyPaz.h"

#include "core/base/NumberText.h"
#include "core/base/TextFile.h"

Status TMyPaz::Load(const QString &path)
{
    // Only the first line counts; the rest of the file is not read.
    QString first;
    bool seen = false;
    const Status status = TextFile::ReadEachLine(
        path, [] {},
        [&](const QString &line) {
            // Any non-empty return refuses the second line, which ends the reading once the first
            // line is in hand.
            if (seen)
                return QStringLiteral("stop");
            first = line;
            seen = true;
            return QString();
        });
    // A failure status counts only when no line was read. The error made on purpose by the second
    // line is ignored because seen is already true.
    if (!status && !seen)
        return status;
    double price = 0.0;
    // An unparsable or empty first line gives the price 0 rather than an error.
    if (!NumberText::ToDouble(first, &price))
        price = 0.0;
    Price = price;
    return Status::Ok();
}

Status TMyPaz::Save(const QString &path) const
{
    return TextFile::WriteLines(path, {NumberText::FromDouble(Price)});
}
