#include "CsvImportCommand.h"

#include "CsvColumnsDialog.h"
#include "core/settings/FileFolders.h"
#include "core/document/OrderDocument.h"
#include "core/settings/StoredCsvColumns.h"
#include "core/base/CsvTable.h"
#include "gui/document/OrderHistory.h"
#include "gui/widgets/FileDialog.h"
#include "gui/widgets/MessageBox.h"
#include "gui/widgets/SettingsFile.h"
#include "gui/widgets/WaitCursor.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString Listed(const QString &heading, const QStringList &lines)
{
    return heading + QStringLiteral("\n") + lines.join(u'\n');
}

} // namespace

CsvImportCommand::CsvImportCommand(QWidget *window, OrderDocument &document, OrderHistory &history,
                                   FileFolders &folders, Settings &settings)
    : QObject(window)
    , m_window(window)
    , m_document(document)
    , m_history(history)
    , m_folders(folders)
    , m_settings(settings)
{
}

void CsvImportCommand::Run()
{
    const QString path =
        FileDialog::GetOpenFileName(m_window, Caption, Filter, m_folders, FileKind::Csv, m_document.FileName());
    if (!path.isEmpty())
        ImportFile(path);
}

CsvImport::Reading CsvImportCommand::Read(const QByteArray &bytes, const CsvImport::Columns &columns) const
{
    return CsvImport::Read(bytes, m_document.Directories(), m_document.InForce().constName, m_document.Order(),
                           columns);
}

bool CsvImportCommand::MatchColumns(const QByteArray &bytes, CsvImport::Reading *reading)
{
    const QStringList header = reading->header;
    const CsvImport::Columns stored = StoredCsvColumns::Load(m_settings, header);
    if (!stored.isEmpty()) {
        const WaitCursor wait;
        CsvImport::Reading again = Read(bytes, stored);
        if (again.missing.isEmpty()) {
            *reading = std::move(again);
            return true;
        }
    }
    CsvColumnsDialog dialog(header, reading->missing, stored, m_window);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const CsvImport::Columns columns = dialog.Columns();
    StoredCsvColumns::Store(header, columns, m_settings);
    SettingsFile::Save(m_window, m_settings);
    const WaitCursor wait;
    *reading = Read(bytes, columns);
    return true;
}

bool CsvImportCommand::ImportFile(const QString &path)
{
    QByteArray bytes;
    CsvImport::Reading reading;
    {
        const WaitCursor wait;
        reading.status = CsvTable::ReadFile(path, &bytes);
        if (reading.status)
            reading = Read(bytes);
    }
    if (!reading.status) {
        MessageBox::Error(m_window, MessageBox::FileProblem(path, reading.status));
        return false;
    }
    m_folders.Remember(FileKind::Csv, path);
    if (!reading.missing.isEmpty() && !MatchColumns(bytes, &reading))
        return false;
    if (!reading.faults.isEmpty()) {
        MessageBox::Warning(m_window, Listed(FileHeading, reading.refused + reading.faults));
        return false;
    }
    if (!reading.refused.isEmpty()) {
        // Nothing left to take: the list alone, no question.
        if (reading.panels.empty()) {
            MessageBox::Warning(m_window, Listed(Heading, reading.refused));
            return false;
        }
        const QString question =
            Listed(Heading, reading.refused) + QStringLiteral("\n\n") + TakeOthers.arg(reading.panels.size());
        if (MessageBox::Choice(m_window, question, QMessageBox::Yes | QMessageBox::Cancel,
                               {{QMessageBox::Yes, TakeOthersButton}})
            != QMessageBox::Yes)
            return false;
    }
    auto edit = std::make_unique<OrderEdit>();
    for (const TMyPanel &panel : reading.panels)
        edit->Append(panel);
    const QString name = QFileInfo(path).fileName();
    m_history.Do(std::move(edit), OrderHistory::ImportText(name));
    Q_EMIT imported(QStringLiteral("Импортировано панелей из CSV: %1 (%2)")
                        .arg(reading.panels.size())
                        .arg(QDir::toNativeSeparators(path)));
    return true;
}
