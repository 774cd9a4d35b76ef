#include "CommandContext.h"

#include "CommandSupport.h"
#include "core/base/NumberText.h"
#include "core/directories/FolderLock.h"
#include "core/document/OrderOpening.h"
#include "core/model/TPanelList.h"
#include "core/settings/ProgramFolders.h"

#include <QDir>
#include <QTextStream>

CommandContext::CommandContext(QTextStream &err)
    : m_err(err)
{
}

const Settings &CommandContext::StoredSettings()
{
    if (!m_settingsLoaded)
        (void)m_settings.Load();
    m_settingsLoaded = true;
    return m_settings;
}

void CommandContext::SaySettingsUnread()
{
    if (m_settingsNamed || SettingsRead())
        return;
    m_settingsNamed = true;
    m_err << m_settings.Path() << ": " << m_settings.LoadStatus().Text() << "\n";
}

QString CommandContext::Folder(const QString &given)
{
    if (!given.isEmpty())
        return given;
    const QString folder = StoredFolder();
    if (!m_folderNamed && !SettingsRead()) {
        m_folderNamed = true;
        SaySettingsUnread();
        m_err << QStringLiteral("Справочники берутся из папки по умолчанию: %1").arg(folder) << "\n";
    }
    return folder;
}

QString CommandContext::StoredFolder()
{
    if (m_storedFolder.isEmpty())
        m_storedFolder = ProgramFolders::ReferenceFolder(StoredSettings().Value(SettingKeys::ReferenceFolderText),
                                                         ProgramFolders::DataHome());
    return m_storedFolder;
}

bool CommandContext::LoadDirectories(const QString &given)
{
    if (m_directoriesLoaded)
        return true;
    const QString folder = Folder(given);
    const DirectoryLoadReport report = m_directories.LoadAll(folder);
    if (!report.IsOk()) {
        m_err << ReferenceDirectories::FilePath(folder, report.failedFile) << ": " << report.failure.Text() << "\n";
        return false;
    }
    m_directoriesLoaded = true;
    return true;
}

Status CommandContext::LoadStock(const QString &given, const TSheetList **sheets, const TOffcutList **offcuts)
{
    if (m_directoriesLoaded) {
        *sheets = &m_directories.Sheets;
        *offcuts = &m_directories.Offcuts;
        return Status::Ok();
    }
    *sheets = &m_sheets;
    *offcuts = &m_offcuts;
    return ReferenceDirectories::LoadStock(Folder(given), &m_sheets, &m_offcuts);
}

int CommandContext::OpenOrder(const QString &path, const QString &given, TPanelList *order)
{
    if (!LoadDirectories(given))
        return 2;
    order->MarkUps = &m_directories.MarkUps;
    const OpenResult result = OrderOpening::Open(path, m_directories, order);
    return result.IsOk() ? 0 : CommandSupport::ReportRefusal(path, result, m_err);
}

int CommandContext::StoredDecimals()
{
    const int decimals = StoredSettings().IntValue(SettingKeys::Decimals);
    return decimals >= 1 && decimals <= 10 ? decimals : 2;
}

bool CommandContext::ReadDecimals(const QString &text, int *decimals)
{
    if (text.isEmpty()) {
        *decimals = StoredDecimals();
        return true;
    }
    return NumberText::ToInt(text, decimals) && *decimals >= 1 && *decimals <= 10;
}

QStringList CommandContext::Inputs(const QStringList &files, const QString &given)
{
    QStringList inputs = files;
    const QDir reference(given.isEmpty() ? StoredFolder() : given);
    using Files = ReferenceDirectories;
    for (const QString &name :
         {Files::LinkMapFile, Files::GrooveFile, Files::RulesFile, Files::MaterFile, Files::TorecFile, Files::ShemsFile,
          Files::RuleDefaultsFile, Files::MarkUpsFile, Files::FurnFile, Files::SheetsFile, Files::OffcutsFile,
          Files::ColoursFile, Files::MaterialTypesFile, Files::EdgeTypesFile})
        inputs.append(reference.filePath(name));
    inputs << reference.filePath(FolderLock::LockFileName) << reference.filePath(FolderLock::HolderFileName);
    inputs.append(Settings::DefaultPath());
    return inputs;
}
