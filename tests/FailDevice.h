#pragma once

#include <QBuffer>

// A device that refuses every write, as a full disk would.
class FailDevice : public QBuffer
{
public:
    FailDevice() { open(QIODevice::WriteOnly); }

protected:
    qint64 writeData(const char *, qint64) override
    {
        setErrorString(QStringLiteral("на диске нет места"));
        return -1;
    }
};
