/*
 * Picks the starting folder of file dialogs per file kind from the settings, falling back to the
 * folder of a given file and then to a fixed fallback. A chosen file's folder is noted back under
 * that kind's key.
 */
#include "FileFolders.h"

#include "Settings.h"
#include "core/base/CodePage.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const SettingKey &KeyOf(FileKind kind)
{
    switch (kind) {
    case FileKind::Order: return SettingKeys::OrdersFolder;
    case FileKind::BoxFile: return SettingKeys::BoxFilesFolder;
    case FileKind::Pdf: return SettingKeys::PdfFolder;
    // Csv, and any value outside the four, falls through to the CSV folder key.
    case FileKind::Csv: break;
    }
    return SettingKeys::CsvFolder;
}

bool IsFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

FileFolders::FileFolders(Settings &settings, const QString &fallback)
    : m_settings(settings)
    , m_fallback(fallback)
{
}

QString FileFolders::DocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return IsFolder(documents) ? documents : QDir::homePath();
}

QString FileFolders::Folder(FileKind kind, const QString &nearFile) const
{
    const QString used = m_settings.Value(KeyOf(kind));
    if (IsFolder(used))
        return used;
    const QString near = nearFile.isEmpty() ? QString() : QFileInfo(nearFile).absolutePath();
    return IsFolder(near) ? near : m_fallback;
}

QString FileFolders::StartPath(FileKind kind, const QString &suggestedName, const QString &nearFile) const
{
    const QString folder = Folder(kind, nearFile);
    return suggestedName.isEmpty() ? folder : QDir(folder).filePath(suggestedName);
}

void FileFolders::Remember(FileKind kind, const QString &path)
{
    if (path.isEmpty())
        return;
    const QString folder = QDir::cleanPath(QFileInfo(path).absolutePath());
    std::string bytes;
    // The bytes are only a test: the folder is stored as text when the code page can encode it.
    if (CodePage::Encode(folder, &bytes))
        m_settings.SetValue(KeyOf(kind), folder);
}

QString FileFolders::SuggestedName(const QString &orderFile, const QString &extension)
{
    if (orderFile.isEmpty())
        return {};
    // completeBaseName drops only the last suffix: "Кухня.v2.zk3" with ".pdf" gives
    // "Кухня.v2.pdf".
    return QFileInfo(orderFile).completeBaseName() + extension;
}
