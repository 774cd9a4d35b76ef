#include "FileCommands.h"

#include "FileDialog.h"
#include "MessageBox.h"
#include "OrderTree.h"
#include "TMain.h"
#include "WaitCursor.h"
#include "model/OrderOpening.h"
#include "model/ReasonMessage.h"

#include <QDir>
#include <QFileInfo>

FileCommands::FileCommands(TMain &main)
    : QObject(&main)
    , m_main(main)
{
}

void FileCommands::New()
{
    {
        WaitCursor wait;
        m_main.SetOrderFile(QString());
        m_main.Order().Clear();
        m_main.Tree()->clear();
        m_main.SetDefaultNames();
        m_main.ShowTotals();
    }
    m_main.RefreshBoxChoice();
}

void FileCommands::Open()
{
    // The hourglass waits for the reading, not for the user choosing a file.
    const QString path = FileDialog::GetOpenFileName(&m_main, QStringLiteral("Открыть заказ"), OpenFilter);
    if (!path.isEmpty())
        OpenChosen(path);
    m_main.RefreshBoxChoice();
}

void FileCommands::OpenChosen(const QString &path)
{
    WaitCursor wait;
    const OpenResult result = OrderOpening::Open(path, m_main.Directories(), &m_main.Order());
    if (Report(path, result, false))
        m_main.SetOrderFile(path);
    if (result.IsOk() && OrderOpening::IsOrderFileName(path) && !OrderOpening::IsFirstGenerationName(path))
        m_main.AddRecentFile(path);
    Finish();
}

void FileCommands::Reopen(const QString &path)
{
    WaitCursor wait;
    const OpenResult result = OrderOpening::OpenOrderFile(path, m_main.Directories(), &m_main.Order());
    if (Report(path, result, true)) {
        m_main.SetOrderFile(path);
        m_main.AddRecentFile(path);
    }
    Finish();
}

bool FileCommands::Report(const QString &path, const OpenResult &result, bool fromReopenList)
{
    if (!result.status) {
        // A file that could not be opened leaves the order as it was; one that
        // failed while being read left it empty, and so untitled.
        if (result.orderReplaced)
            m_main.SetOrderFile(QString());
        if (fromReopenList)
            MessageBox::Error(&m_main, ReopenFailed);
        else
            MessageBox::Error(&m_main, QDir::toNativeSeparators(path) + QStringLiteral(": ") + result.status.Text());
        return false;
    }
    if (!result.reasons.isEmpty()) {
        m_main.SetOrderFile(QString());
        MessageBox::Warning(&m_main, ReasonMessage::Compose(OpenResult::Heading, result.reasons));
        return false;
    }
    return true;
}

void FileCommands::Finish()
{
    m_main.RebuildOrderTree();
    m_main.ShowTotals();
    m_main.SetDefaultNames();
    m_main.RefreshBoxChoice();
}

bool FileCommands::Save()
{
    const QString &path = m_main.OrderFileName();
    // A first-generation file is never written over: it takes a new name.
    if (path.isEmpty() || OrderOpening::IsFirstGenerationName(path))
        return SaveAs();
    return Write(path);
}

bool FileCommands::SaveAs()
{
    const QString path =
        FileDialog::GetSavePath(&m_main, QStringLiteral("Сохранить заказ"), SaveFilter, QStringLiteral(".zk3"));
    if (path.isEmpty() || !Write(path))
        return false;
    m_main.SetOrderFile(path);
    m_main.AddRecentFile(path);
    return true;
}

bool FileCommands::Write(const QString &path)
{
    WaitCursor wait;
    const Status saved = m_main.Order().Save(path);
    if (!saved)
        MessageBox::Error(&m_main, saved.Message());
    return saved.IsOk();
}
