#include "TextFile.h"

#include "CodePage.h"
#include "DurableSave.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

namespace TextFile {

namespace {
constexpr const char *kCodePage = "windows-1251";
}

QString Decode(const QByteArray &bytes)
{
    return CodePage::Decode(std::string_view(bytes.constData(), size_t(bytes.size())));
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

Status OpenForReading(QFile *file)
{
    const QString name = QFileInfo(*file).fileName();
    if (!file->exists())
        return Status::Error(QStringLiteral("файл «%1» не найден").arg(name));
    if (!file->open(QIODevice::ReadOnly))
        return Status::Error(QStringLiteral("не удалось открыть файл «%1»: %2").arg(name, file->errorString()));
    return Status::Ok();
}

Status ReadText(const QString &path, QString *text)
{
    QFile file(path);
    const Status opened = OpenForReading(&file);
    if (!opened)
        return opened;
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
