#pragma once

#include "Status.h"

#include <QStringList>

#include <functional>

// Reads the fields of one delimited record line by number, turning number
// fields into values and remembering the first field that was not a number.
class RecordLine
{
public:
    RecordLine(const QString &line, QChar separator);

    QString Text(int n) const;
    bool Double(int n, double *value);
    bool Int(int n, int *value);
    // An empty or missing field reads as 0; anything else must be a number.
    bool OptionalDouble(int n, double *value);
    bool OptionalInt(int n, int *value);

    const QString &Error() const { return m_error; }

private:
    bool Fail(int n, bool whole);

    QString m_line;
    QChar m_separator;
    QString m_error;
};

// Runs the parser on every line in order and stops at the first line it
// refuses, naming that line. The parser returns the reason, or empty text.
using LineParser = std::function<QString(const QString &line)>;
Status ParseLines(const QStringList &lines, const LineParser &parseLine);

// Reads a record file: only once the file could be read is the list emptied
// (so a missing file leaves it as it was), then every line is parsed.
Status ReadRecordFile(const QString &path, const std::function<void()> &emptyList, const LineParser &parseLine);
