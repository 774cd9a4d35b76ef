#include "TextFile.h"

#include "DurableSave.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

namespace TextFile {

namespace {
constexpr const char *kCodePage = "windows-1251";
}

QString Decode(const QByteArray &bytes)
{
    QStringDecoder decoder(kCodePage);
    return decoder(bytes);
}

bool Encode(const QString &text, QByteArray *bytes)
{
    QStringEncoder encoder(kCodePage);
    *bytes = encoder(text);
    return !encoder.hasError();
}

QStringList SplitLines(const QString &text)
{
    QStringList lines;
    (void)ForEachLine(text, [&](QStringView line) {
        lines.append(line.toString());
        return Status::Ok();
    });
    return lines;
}

Status ForEachLine(const QString &text, const std::function<Status(QStringView line)> &visit)
{
    const QStringView all(text);
    qsizetype start = 0;
    const qsizetype size = all.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = all[i];
        if (c != u'\r' && c != u'\n')
            continue;
        const Status status = visit(all.mid(start, i - start));
        if (!status)
            return status;
        if (c == u'\r' && i + 1 < size && all[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    return start < size ? visit(all.mid(start)) : Status::Ok();
}

QString JoinLines(const QStringList &lines)
{
    QString text;
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

Status ReadText(const QString &path, QString *text)
{
    QFile file(path);
    if (!file.exists())
        return Status::Error(QStringLiteral("файл «%1» не найден").arg(QFileInfo(path).fileName()));
    if (!file.open(QIODevice::ReadOnly))
        return Status::Error(QStringLiteral("не удалось открыть файл «%1»: %2")
                                 .arg(QFileInfo(path).fileName(), file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Status::Error(QStringLiteral("не удалось прочитать файл «%1»: %2")
                                 .arg(QFileInfo(path).fileName(), file.errorString()));
    *text = Decode(bytes);
    return Status::Ok();
}

Status ReadLines(const QString &path, QStringList *lines)
{
    QString text;
    const Status status = ReadText(path, &text);
    if (status)
        *lines = SplitLines(text);
    return status;
}

Status WriteLines(QIODevice *device, const QStringList &lines)
{
    QByteArray bytes;
    if (!Encode(JoinLines(lines), &bytes))
        return Status::Error(QStringLiteral("текст содержит знаки, которых нет в кодировке Windows-1251"));
    if (device->write(bytes) != bytes.size())
        return Status::Error(QStringLiteral("ошибка записи: %1").arg(device->errorString()));
    return Status::Ok();
}

Status WriteLines(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    if (!Encode(JoinLines(lines), &bytes))
        return Status::Error(QStringLiteral("файл «%1» не записан: текст содержит знаки, которых нет в кодировке Windows-1251")
                                 .arg(QFileInfo(path).fileName()));
    return DurableSave::Write(path, bytes);
}

} // namespace TextFile
