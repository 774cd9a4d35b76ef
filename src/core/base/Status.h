#pragma once

#include <QString>

// Outcome of reading or writing a file. A failure carries a message in the
// program's own words and, for a reader, the line it stopped at (0 when the
// failure is not tied to a line).
class Status
{
public:
    static Status Ok() { return {}; }
    static Status Error(const QString &message, int line = 0)
    {
        Status s;
        s.m_ok = false;
        s.m_message = message;
        s.m_line = line;
        return s;
    }

    bool IsOk() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    const QString &Message() const { return m_message; }
    int Line() const { return m_line; }

    // "строка N: message" for line errors, the message alone otherwise.
    QString Text() const { return m_line > 0 ? QStringLiteral("строка %1: %2").arg(m_line).arg(m_message) : m_message; }

private:
    bool m_ok = true;
    QString m_message;
    int m_line = 0;
};
