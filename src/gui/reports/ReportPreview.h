#pragma once

#include "BandReport.h"

#include <QStringList>

class FileFolders;
class QWidget;

// The print preview of a report (ReportPreviewDialog), shown modally.
// Tests take the layout instead of a modal preview.
class ReportPreview
{
public:
    // The PDF files saved from the preview; orderFile gives the name the
    // save dialog suggests.
    static QStringList Show(QWidget *parent, const BandReport::Layout &layout, FileFolders &folders,
                            const QString &orderFile);
    // What the status bar says of a PDF file saved from the preview.
    static QString Saved(const QString &report, const QString &path);

    static void SetTestMode(bool on);
    static QList<BandReport::Layout> Shown();
};
