#include "TextFile.h"

#include "CodePage.h"
#include "DurableSave.h"
#include "LineReader.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <algorithm>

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
    if (IsUtf8(std::string_view(bytes.constData(), size_t(bytes.size()))))
        return Utf8Error(path);
    *text = Decode(bytes);
    return Status::Ok();
}

Status ReadEachLine(const QString &path, const std::function<void()> &opened,
                    const std::function<QString(const QString &line)> &visit)
{
    QFile file(path);
    const Status status = OpenForReading(&file);
    if (!status)
        return status;
    opened();
    return ReadEachLine(&file, path, visit);
}

Status ReadEachLine(QIODevice *device, const QString &path, const std::function<QString(const QString &line)> &visit)
{
    LineReader reader(device);
    std::string_view bytes;
    bool looked = false; // whether a line beyond ASCII has been looked at
    while (reader.Next(&bytes)) {
        if (!looked && std::any_of(bytes.begin(), bytes.end(), [](char c) { return quint8(c) >= 0x80; })) {
            looked = true;
            if (IsUtf8(bytes))
                return Utf8Error(path, reader.LineNumber());
        }
        const QString error = visit(CodePage::Decode(bytes));
        if (!error.isEmpty())
            return Status::Error(error, reader.LineNumber());
    }
    return reader.ReadStatus();
}

bool IsUtf8(std::string_view bytes)
{
    bool beyondAscii = false;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more = 0;
        unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF)
            more = 1;
        else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else
            return false;
        if (end - p <= more)
            return false;
        for (int i = 1; i <= more; ++i) {
            const unsigned char next = p[i];
            if (i == 1 ? (next < low || next > high) : (next < 0x80 || next > 0xBF))
                return false;
        }
        beyondAscii = true;
        p += more + 1;
    }
    return beyondAscii;
}

Status Utf8Error(const QString &path, int line)
{
    return Status::Error(QStringLiteral("файл «%1» записан в кодировке UTF-8, а программа читает файлы в кодировке "
                                        "Windows-1251: сохраните его в Windows-1251")
                             .arg(QFileInfo(path).fileName()),
                         line);
}

QString Visible(QStringView text, qsizetype maxLength)
{
    QString shown;
    const QStringView part = text.left(maxLength);
    for (const QChar c : part) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            shown += QStringLiteral("\\x") + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            shown += c;
    }
    if (text.size() > maxLength)
        shown += u'…';
    return shown;
}

Status ReadLines(const QString &path, QStringList *lines)
{
    // Read a line at a time into a list of its own, so that a file that
    // fails halfway leaves the caller's list as it was.
    QStringList read;
    const Status status = ReadEachLine(path, [] {}, [&](const QString &line) {
        read.append(line);
        return QString();
    });
    if (status)
        *lines = std::move(read);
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
