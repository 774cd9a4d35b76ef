/*
 * Shows a report layout in a modal preview, or, in test mode, records the layout in a file-local
 * list instead and returns no saved paths without opening any window.
 */
#include "ReportPreview.h"

#include "ReportPreviewDialog.h"

#include <QDir>

namespace {
bool s_testMode = false;
QList<BandReport::Layout> s_shown;
} // namespace

QStringList ReportPreview::Show(QWidget *parent, const BandReport::Layout &layout, FileFolders &folders,
                                const QString &orderFile, const QList<Command> &commands)
{
    if (s_testMode) {
        // Every layout shown is kept until SetTestMode is called again, which empties the list.
        s_shown.append(layout);
        return {};
    }
    ReportPreviewDialog dialog(layout, folders, orderFile, parent);
    for (const Command &command : commands)
        dialog.AddCommand(command.name, command.caption, command.run, command.follow);
    dialog.exec();
    return dialog.Saved();
}

QString ReportPreview::Saved(const QString &report, const QString &path)
{
    return QStringLiteral("Отчет «%1» сохранен в PDF: %2").arg(report, QDir::toNativeSeparators(path));
}

void ReportPreview::SetTestMode(bool on)
{
    s_testMode = on;
    s_shown.clear();
}

QList<BandReport::Layout> ReportPreview::Shown()
{
    return s_shown;
}
