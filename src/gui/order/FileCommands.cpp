#include "FileCommands.h"

#include "gui/widgets/FileDialog.h"
#include "gui/widgets/MessageBox.h"
#include "ReopenMenu.h"
#include "gui/widgets/WaitCursor.h"
#include "core/document/CloseOrderStep.h"
#include "core/settings/FileFolders.h"
#include "core/document/OrderDocument.h"
#include "core/document/OrderOpening.h"
#include "core/document/OutputTarget.h"
#include "core/base/ReasonMessage.h"

#include <QDir>
#include <QFileInfo>

FileCommands::FileCommands(QWidget *window, OrderDocument &document, ReopenMenu &reopen, FileFolders &folders)
    : QObject(window)
    , m_window(window)
    , m_document(document)
    , m_reopen(reopen)
    , m_folders(folders)
{
    connect(&reopen, &ReopenMenu::reopenRequested, this, &FileCommands::Reopen);
}

void FileCommands::New()
{
    if (!MayDropOrder(SaveChanges))
        return;
    WaitCursor wait;
    m_document.New();
}

void FileCommands::Open()
{
    if (!MayDropOrder(SaveChanges))
        return;
    // The hourglass waits for the reading, not for the user choosing a file.
    const QString path = FileDialog::GetOpenFileName(m_window, QStringLiteral("Открыть заказ"), FileDialog::OrderFilter,
                                                     m_folders, FileKind::Order, m_document.FileName());
    if (!path.isEmpty())
        OpenFile(path);
}

void FileCommands::OpenChosen(const QString &path)
{
    if (MayDropOrder(SaveChanges))
        OpenFile(path);
}

// The name is made absolute: the title and the reopen list must name the
// file from whatever folder the program is started in later.
void FileCommands::OpenFile(const QString &chosen)
{
    const QString path = QDir::cleanPath(QFileInfo(chosen).absoluteFilePath());
    WaitCursor wait;
    const OpenResult result = m_document.Open(path);
    if (!Report(path, result, false))
        return;
    // An order opened from the file manager counts as much as one chosen here.
    m_folders.Remember(FileKind::Order, path);
    if (OrderOpening::IsOrderFileName(path) && !OrderOpening::IsFirstGenerationName(path))
        m_reopen.Add(path);
    Q_EMIT orderFileUsed();
}

void FileCommands::Reopen(const QString &path)
{
    if (!MayDropOrder(SaveChanges))
        return;
    WaitCursor wait;
    const OpenResult result = m_document.Reopen(path);
    if (!Report(path, result, true))
        return;
    m_folders.Remember(FileKind::Order, path);
    m_reopen.Add(path);
    Q_EMIT orderFileUsed();
}

bool FileCommands::MayDropOrder(const QString &question)
{
    if (m_document.IsSaved())
        return true;
    switch (MessageBox::Question(m_window, question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes: return Save();
    case QMessageBox::No: return true;
    default: return false;
    }
}

bool FileCommands::Report(const QString &path, const OpenResult &result, bool fromReopenList)
{
    if (!result.status) {
        if (fromReopenList)
            MessageBox::Error(m_window,
                              ReopenFailed + QStringLiteral("\n\n") + MessageBox::FileProblem(path, result.status));
        else
            MessageBox::Error(m_window, MessageBox::FileProblem(path, result.status));
        return false;
    }
    if (!result.reasons.isEmpty()) {
        MessageBox::Warning(m_window, ReasonMessage::Compose(OpenResult::Heading, result.reasons));
        return false;
    }
    return true;
}

bool FileCommands::Save()
{
    const QString path = m_document.FileName();
    // A first-generation file is never written over: it takes a new name.
    if (path.isEmpty() || OrderOpening::IsFirstGenerationName(path))
        return SaveAs();
    // The order's name may lead elsewhere by now (a file put in its place);
    // the commands never replace another kind of file, the window asks.
    if (OutputTarget::HoldsOtherKind(path, OutputTarget::Kind::Order)) {
        if (MessageBox::Question(m_window, ReplaceOtherFile.arg(path), QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return false;
    }
    // Another window or workstation saved the order since: its work is not
    // written over without a word.
    else if (m_document.FileChangedOnDisk()) {
        switch (MessageBox::Choice(m_window, ChangedOnDisk.arg(QDir::toNativeSeparators(path)),
                                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                   {{QMessageBox::Yes, QStringLiteral("Перезаписать")},
                                    {QMessageBox::No, QStringLiteral("Сохранить как…")}})) {
        case QMessageBox::Yes: break;
        case QMessageBox::No: return SaveAs();
        default: return false;
        }
    }
    if (!Write(path))
        return false;
    Q_EMIT orderFileUsed();
    return true;
}

bool FileCommands::SaveAs()
{
    const QString path =
        FileDialog::GetSavePath(m_window, QStringLiteral("Сохранить заказ"), SaveFilter, QStringLiteral(".zk3"),
                                m_folders, FileKind::Order, m_document.FileName());
    if (path.isEmpty())
        return false;
    if (OrderOpening::IsFirstGenerationName(path)) {
        MessageBox::Warning(m_window, QStringLiteral("«%1» %2; укажите другое имя")
                                          .arg(QDir::toNativeSeparators(path), OutputTarget::FirstGenerationName));
        return false;
    }
    if (!Write(path))
        return false;
    m_document.SetFileName(path);
    m_reopen.Add(path);
    Q_EMIT orderFileUsed();
    return true;
}

bool FileCommands::Write(const QString &path)
{
    WaitCursor wait;
    const Status saved = m_document.Save(path);
    if (!saved) {
        MessageBox::Error(m_window, saved.Message());
        return false;
    }
    m_folders.Remember(FileKind::Order, path);
    return true;
}

bool FileCommands::CloseOrderBeforeEdit()
{
    CloseOrderStep step;
    step.panelCount = [this] { return m_document.Order().Count(); };
    step.confirm = [this](const QString &question) {
        return MessageBox::Question(m_window, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    step.save = [this] { return Save(); };
    step.closeOrder = [this] { m_document.Close(); };
    return step.Run();
}
