#include "OptimizerCommands.h"

#include "TToZarpel.h"
#include "gui/widgets/MessageBox.h"
#include "core/document/OrderDocument.h"
#include "gui/widgets/WaitCursor.h"
#include "core/interchange/OptimizerExport.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

OptimizerExport::Folders FoldersOf(const TToZarpel::Texts &texts)
{
    return {texts.convertFolder, texts.sheetsFolder};
}

} // namespace

OptimizerCommands::OptimizerCommands(QWidget *window, const OrderDocument &document, Settings &settings,
                                     QAction *exportAction)
    : QObject(window)
    , m_window(window)
    , m_document(document)
    , m_exportAction(exportAction)
    , m_dialog(new TToZarpel(settings, window))
{
}

void OptimizerCommands::EnableExportIfReadable()
{
    const bool connected = OptimizerExport::Connect(FoldersOf(m_dialog->Values())).IsOk();
    m_exportAction->setEnabled(connected);
}

void OptimizerCommands::EditOptimizerLink()
{
    if (m_dialog->Run())
        EnableExportIfReadable();
}

void OptimizerCommands::ExportToOptimizer()
{
    const bool reduce =
        MessageBox::Question(m_window, ReduceQuestion, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    OptimizerExport::Result exported;
    {
        WaitCursor wait;
        exported = OptimizerExport::Export(m_document.Order(), FoldersOf(m_dialog->Values()), reduce);
    }
    if (!exported.status) {
        MessageBox::Error(m_window, QStringLiteral("Экспорт не выполнен, таблица Convert.DBF осталась прежней:\n")
                                        + exported.status.Text());
        return;
    }
    Q_EMIT fileWritten(QStringLiteral("Экспорт в 2D-Zarpel: таблица %1 в папке %2, панелей: %3")
                           .arg(ConvertTable::FileName, QDir::toNativeSeparators(m_dialog->Values().convertFolder))
                           .arg(exported.written));
    if (!exported.warning.isEmpty())
        MessageBox::Warning(m_window, exported.warning);
    if (MessageBox::Question(m_window, StartQuestion, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        StartOptimizer();
}

// The program is started directly, without a shell, so nothing in its path
// is taken for a command.
void OptimizerCommands::StartOptimizer()
{
    const QFileInfo program(m_dialog->Values().program);
    if (program.filePath().isEmpty() || !program.isFile()) {
        MessageBox::Warning(m_window, ProgramNotFound);
        return;
    }
    QProcess process;
    process.setProgram(program.absoluteFilePath());
    process.setWorkingDirectory(program.absolutePath());
    // The toolkit's reason is in English; the file itself tells the likely one.
    if (!process.startDetached())
        MessageBox::Warning(m_window, QStringLiteral("2D-Zarpel не запущен: %1")
                                          .arg(program.isExecutable() ? QStringLiteral("файл программы не запускается")
                                                                      : QStringLiteral("нет прав на запуск файла")));
}
