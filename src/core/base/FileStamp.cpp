#include "FileStamp.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {
constexpr qint64 kBlock = 256 * 1024;
} // namespace

// A fast hash rather than a cryptographic one: it only has to tell one save
// from another, and an order of a million panels is read once more for it.
bool FileStamp::Hash(const QString &path, quint64 *hash)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray block(kBlock, Qt::Uninitialized);
    size_t h = 0;
    for (;;) {
        const qint64 read = file.read(block.data(), kBlock);
        if (read < 0)
            return false;
        if (read == 0)
            break;
        h = qHashBits(block.constData(), static_cast<size_t>(read), h);
    }
    *hash = h;
    return true;
}

FileStamp FileStamp::Of(const QString &path)
{
    FileStamp stamp;
    const QFileInfo info(path);
    if (!info.isFile())
        return stamp;
    stamp.m_state = Hash(path, &stamp.m_hash) ? State::Read : State::Unreadable;
    stamp.m_size = info.size();
    return stamp;
}

bool FileStamp::ChangedOnDisk(const QString &path) const
{
    const QFileInfo info(path);
    if (!info.isFile())
        return m_state != State::Missing;
    if (m_state == State::Missing || (m_state == State::Read && info.size() != m_size))
        return true;
    quint64 now = 0;
    const State state = Hash(path, &now) ? State::Read : State::Unreadable;
    return state != m_state || (state == State::Read && now != m_hash);
}
