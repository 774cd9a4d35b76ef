#pragma once

#include "BandReport.h"

#include <QStringList>

#include <functional>

class FileFolders;
class QAction;
class QWidget;

// The print preview of a report (ReportPreviewDialog), shown modally.
// Tests take the layout instead of a modal preview.
class ReportPreview
{
public:
    // The PDF files saved from the preview; orderFile gives the name the
    // save dialog suggests.
    // A command of the report's own beside "Сохранить в PDF": it runs with
    // the preview as its parent and returns what the preview's foot says.
    struct Command
    {
        const char *name;
        QString caption;
        std::function<QString(QWidget *)> run;
        // How the command's item shows what the commands did: called as the
        // preview opens and after every command.
        std::function<void(QAction *)> follow = {};
    };
    static QStringList Show(QWidget *parent, const BandReport::Layout &layout, FileFolders &folders,
                            const QString &orderFile, const QList<Command> &commands = {});
    // What the status bar says of a PDF file saved from the preview.
    static QString Saved(const QString &report, const QString &path);

    static void SetTestMode(bool on);
    static QList<BandReport::Layout> Shown();
};
