#include "DbfFile.h"

#include "DbfHooks.h"
#include "core/base/CodePage.h"
#include "core/base/CodePageConverter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString DbfFile::FindInFolder(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return {};
    if (QFileInfo(dir.filePath(name)).isFile())
        return dir.filePath(name);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &candidate : names) {
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(candidate);
    }
    return {};
}

Status DbfFile::Locate(const QString &folder, const QString &name, QString *path)
{
    *path = FindInFolder(folder, name);
    if (path->isEmpty())
        return Status::Error(QStringLiteral("таблица «%1» не найдена в папке «%2»").arg(name, folder));
    return Status::Ok();
}

QByteArray DbfFile::CodePageFor(const char *shapelibCodePage)
{
    const QByteArray mark = QByteArray(shapelibCodePage).trimmed().toUpper();
    if (mark.isEmpty())
        return ::CodePage::Windows1251;
    if (mark.startsWith("LDID/")) {
        const int ldid = mark.mid(5).toInt();
        return ldid == 0x26 || ldid == 0x65 ? QByteArray("IBM866") : QByteArray(::CodePage::Windows1251);
    }
    // A ".cpg" file: "1251", "CP866", "ANSI 1251", "UTF-8", an encoding name.
    if (mark.contains("866"))
        return "IBM866";
    if (mark.contains("1251"))
        return ::CodePage::Windows1251;
    if (mark == "UTF8" || mark == "UTF-8")
        return "UTF-8";
    const QByteArray named = QByteArray(shapelibCodePage).trimmed();
    return CodePageConverter::Known(named) ? named : QByteArray(::CodePage::Windows1251);
}

Status DbfFile::Open(const QString &path)
{
    m_path = path;
    SAHooks hooks = DbfHooks::CaseInsensitiveFiles();
    m_handle.reset(DBFOpenLL(QFile::encodeName(path).constData(), "rb", &hooks));
    if (!m_handle)
        return Status::Error(QStringLiteral("таблица «%1» не читается").arg(FileName()));
    m_fileSize = QFileInfo(path).size();
    m_codePage = CodePageFor(DBFGetCodePage(m_handle.get()));
    m_converter = std::make_unique<CodePageConverter>(m_codePage);
    return Status::Ok();
}

QString DbfFile::FileName() const
{
    return QFileInfo(m_path).fileName();
}

int DbfFile::FieldCount() const
{
    return DBFGetFieldCount(m_handle.get());
}

// The header's count is believed only as far as the file holds records: a
// damaged header would otherwise have every missing record read in turn.
int DbfFile::RecordCount() const
{
    const DBFInfo *info = m_handle.get();
    if (info->nRecordLength <= 0 || m_fileSize <= info->nHeaderLength)
        return 0;
    const qint64 held = (m_fileSize - info->nHeaderLength) / info->nRecordLength;
    return int(qMin<qint64>(DBFGetRecordCount(m_handle.get()), held));
}

int DbfFile::FieldIndex(const char *name) const
{
    return DBFGetFieldIndex(m_handle.get(), name);
}

int DbfFile::LanguageDriver() const
{
    return m_handle->iLanguageDriver;
}

bool DbfFile::IsDeleted(int record) const
{
    return DBFIsRecordDeleted(m_handle.get(), record);
}

QString DbfFile::Text(int record, int field) const
{
    const char *tuple = DBFReadTuple(m_handle.get(), record);
    if (!tuple)
        return {};
    QByteArray bytes(tuple + m_handle->panFieldOffset[field], m_handle->panFieldSize[field]);
    qsizetype end = bytes.size();
    while (end > 0 && (bytes[end - 1] == ' ' || bytes[end - 1] == '\0'))
        --end;
    bytes.truncate(end);
    return m_converter->Decode(bytes);
}

std::optional<qint64> DbfFile::Integer(int record, int field) const
{
    if (DBFIsAttributeNULL(m_handle.get(), record, field))
        return 0;
    // Read as a double: the library's own whole number wraps round past 2^31.
    constexpr double kLimit = 1e15;
    const double value = DBFReadDoubleAttribute(m_handle.get(), record, field);
    if (!(value > -kLimit && value < kLimit))
        return std::nullopt;
    return static_cast<qint64>(value);
}
