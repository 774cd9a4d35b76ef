/*
 * Turns the numbered fields of one record line into text and numbers, with a message in the user's
 * words for a field that is not a number, and runs a parser over a file's lines. Each value reader
 * fetches its field through Text, so a field past the end reads as empty, which the optional
 * readers take as 0 and the others refuse as an empty field.
 */
#include "RecordLine.h"

#include "NumberText.h"
#include "TextFields.h"
#include "TextFile.h"

RecordLine::RecordLine(const QString &line, QChar separator)
    : m_line(line)
    , m_separator(separator)
{
}

QString RecordLine::Text(int n) const
{
    return GetField(m_line, n, m_separator);
}

// A whole number's field that holds a fraction ("1000,0") is told so.
bool RecordLine::Fail(int n, bool whole)
{
    const QString field = Text(n);
    const QString number = whole ? QStringLiteral("целым числом") : QStringLiteral("числом");
    m_error = field.isEmpty()
                  ? QStringLiteral("поле %1 пусто, а должно быть %2").arg(n).arg(number)
                  : QStringLiteral("поле %1: «%2» не является %3").arg(n).arg(TextFile::Visible(field), number);
    return false;
}

bool RecordLine::Double(int n, double *value)
{
    // The second test runs only when the conversion fails; Fail always returns false, so the call
    // still reports failure after setting the message.
    return NumberText::ToDouble(Text(n), value) || Fail(n, false);
}

bool RecordLine::Int(int n, int *value)
{
    return NumberText::ToInt(Text(n), value) || Fail(n, true);
}

bool RecordLine::OptionalDouble(int n, double *value)
{
    if (Text(n).isEmpty()) {
        *value = 0.0;
        return true;
    }
    return Double(n, value);
}

bool RecordLine::OptionalInt(int n, int *value)
{
    if (Text(n).isEmpty()) {
        *value = 0;
        return true;
    }
    return Int(n, value);
}

Status ParseLines(const QStringList &lines, const LineParser &parseLine)
{
    for (int i = 0; i < lines.size(); ++i) {
        const QString error = parseLine(lines.at(i));
        if (!error.isEmpty())
            return Status::Error(error, i + 1);
    }
    return Status::Ok();
}

Status ReadRecordFile(const QString &path, const std::function<void()> &emptyList, const LineParser &parseLine)
{
    return TextFile::ReadEachLine(path, emptyList, parseLine);
}
