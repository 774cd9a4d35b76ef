#pragma once

#include <QString>

// What a file held when the program read or wrote it, its size and a hash
// of its bytes, so that a later save can tell whether someone else (a
// second window, another workstation) wrote it since.
class FileStamp
{
public:
    // The file as it is now; a missing file has a stamp of its own.
    static FileStamp Of(const QString &path);

    // True when the file now holds other bytes than when stamped, or has
    // come, gone or become readable or unreadable since. A new time alone (a
    // save of the same bytes) is no change: nothing would be lost by writing
    // over it, and a time is no proof of the same bytes either (two saves
    // within its resolution).
    bool ChangedOnDisk(const QString &path) const;

private:
    enum class State { Missing, Unreadable, Read };
    static bool Hash(const QString &path, quint64 *hash);

    State m_state = State::Missing;
    qint64 m_size = 0;
    quint64 m_hash = 0;
};
