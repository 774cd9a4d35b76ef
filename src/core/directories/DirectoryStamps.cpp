#include "DirectoryStamps.h"

#include <QCryptographicHash>
#include <QFile>

QByteArray DirectoryStamps::Stamp(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("missing");
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

void DirectoryStamps::Record(const QString &path)
{
    m_stamps.insert(path, Stamp(path));
}

bool DirectoryStamps::ChangedOnDisk(const QString &path) const
{
    const auto it = m_stamps.constFind(path);
    return it != m_stamps.constEnd() && *it != Stamp(path);
}
