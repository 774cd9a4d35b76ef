#include "CsvExportCommand.h"

#include "gui/widgets/FileDialog.h"
#include "core/settings/FileFolders.h"
#include "gui/widgets/MessageBox.h"
#include "gui/widgets/WaitCursor.h"
#include "core/interchange/CsvExport.h"
#include "core/model/TPanelList.h"

namespace CsvExportCommand {

QString Run(QWidget *parent, const TPanelList &order, bool cutSize, FileFolders &folders, const QString &orderFile)
{
    if (order.Count() == 0) {
        MessageBox::Warning(parent, CsvExport::NoPanels);
        return {};
    }
    // Refused before a file is asked for: no name chosen in vain.
    const QString refusal = CsvExport::Refusal(order, cutSize);
    if (!refusal.isEmpty()) {
        MessageBox::Warning(parent, refusal);
        return {};
    }
    const QString path = FileDialog::GetSavePath(parent, QStringLiteral("Экспорт в CSV"), CsvExport::Filter,
                                                 QStringLiteral(".csv"), folders, FileKind::Csv, orderFile);
    if (path.isEmpty())
        return {};
    Status written;
    {
        const WaitCursor wait;
        written = CsvExport::Write(path, order, cutSize);
    }
    if (!written) {
        MessageBox::Error(parent, written.Text());
        return {};
    }
    return path;
}

} // namespace CsvExportCommand
