#pragma once

#include "BandReport.h"

#include <QDialog>
#include <QPrinter>

#include <functional>

class FileFolders;
class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrintPreviewWidget;
class QHBoxLayout;
class QIntValidator;

// The print preview of a report: its pages with zoom and page controls,
// "Печать" and "Сохранить в PDF". Printing leaves the preview open, so that
// the user can print once more or save a PDF as well; what was printed or
// saved, and where, is said at the foot of the window. Numbers are written
// with the decimal comma whatever language the system speaks.
class ReportPreviewDialog : public QDialog
{
    Q_OBJECT

public:
    // orderFile gives the name the PDF dialog suggests.
    ReportPreviewDialog(const BandReport::Layout &layout, FileFolders &folders, const QString &orderFile,
                        QWidget *parent = nullptr);
    ~ReportPreviewDialog() override;

    // The PDF files saved from the preview, in order.
    const QStringList &Saved() const { return m_saved; }

    // A zoom factor as shown: "100 %", "12,5 %".
    static QString ZoomText(double factor);
    // The factor a typed zoom stands for ("150", "12,5 %", "12.5%").
    static bool ParseZoom(const QString &text, double *factor);

    void Print();
    void SavePdf();
    // A command of this report beside "Сохранить в PDF"; its note, when not
    // empty, is said at the foot of the window. follow, when given, sets the
    // command's item as the preview opens and after every command.
    void AddCommand(const char *name, const QString &caption, const std::function<QString(QWidget *)> &run,
                    const std::function<void(QAction *)> &follow = {});

    // The pages are painted before the window shows, so that a report that
    // cannot be set, or is stopped, never shows a window half made.
    void setVisible(bool visible) override;

private:
    QAction *AddAction(QHBoxLayout *row, const char *name, const QString &caption, const QIcon &icon,
                       const QKeySequence &keys = {}, Qt::ToolButtonStyle style = Qt::ToolButtonIconOnly);
    // Every command's item set again from what the commands did.
    void FollowCommands();
    void BuildZoom(QHBoxLayout *row);
    void BuildPages(QHBoxLayout *row);
    void BuildViews(QHBoxLayout *row);
    void BuildOutput(QHBoxLayout *row);
    void Paint(QPrinter *printer);
    void ShowState();
    void ZoomChosen();
    void PageTyped();
    void GoToPage(int page);
    void Note(const QString &text);

    const BandReport::Layout &m_layout;
    FileFolders &m_folders;
    QString m_orderFile;
    QPrinter m_printer;
    QPrintPreviewWidget *m_view;
    QComboBox *m_zoom = nullptr;
    QLineEdit *m_page = nullptr;
    QIntValidator *m_pageRange = nullptr;
    QLabel *m_pageCount = nullptr;
    QLabel *m_note;
    QActionGroup *m_fit = nullptr;
    // The commands a report adds go on a row of their own under the page
    // controls, so that the preview stays narrower than a laptop's screen.
    QHBoxLayout *m_commandRow = nullptr;
    QList<QPair<QAction *, std::function<void(QAction *)>>> m_commands;
    QStringList m_saved;
    BandReport::Outcome m_painted = BandReport::Outcome::Done;
    bool m_pagesMade = false;
};
