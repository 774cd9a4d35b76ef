/*
 * Carries out the boxes tab's commands on the order document, its undo history and the box buffer.
 * Adding a box and unfolding the buffer each open an OrderEdit with BeginStep, add boxes through
 * Build, close it with EndStep and hand it to the history, so each is undone as one step. Loading
 * a buffer line parses it, fills the tab and emits boxReplaced; unfolding loads and builds line
 * after line, naming default-named boxes through an OrderBoxNames that also gathers the names
 * built. m_bufferFile holds the last box file opened or saved, and MayDropBuffer and
 * MayCloseWithBuffer ask before unsaved buffer lines are lost.
 */
#include "BoxCommands.h"

#include "BoxBuffer.h"
#include "BoxesTab.h"
#include "TEditKolPanels.h"
#include "UnfoldProgress.h"
#include "gui/widgets/FileDialog.h"
#include "core/settings/FileFolders.h"
#include "gui/widgets/MessageBox.h"
#include "core/document/OrderDocument.h"
#include "gui/document/OrderHistory.h"
#include "gui/widgets/WaitCursor.h"
#include "core/base/ReasonMessage.h"
#include "core/base/TextFile.h"
#include "core/rules/BoxUnfolding.h"

#include <QDir>
#include <QFileInfo>

BoxCommands::BoxCommands(QWidget *window, OrderDocument &document, OrderHistory &history, BoxesTab &tab,
                         FileFolders &folders)
    : QObject(window)
    , m_window(window)
    , m_document(document)
    , m_history(history)
    , m_tab(tab)
    , m_countDialog(new TEditKolPanels(window))
    , m_folders(folders)
{
}

bool BoxCommands::Build(OrderEdit &step, QWidget *over, BoxUnfolding::OrderBoxNames *names)
{
    const BoxInput box = Tab()->Input();
    std::vector<TMyPanel> panels;
    // While unfolding, whether the name is taken is answered by names (the order's names plus
    // those added in this unfolding); otherwise Prepare looks at the order itself.
    const QStringList reasons =
        names ? BoxConstruction::Prepare(box, m_document.Directories(), names->Contains(box.name), &panels)
              : BoxConstruction::Prepare(box, m_document.Directories(), m_document.Order(), &panels);
    if (!reasons.isEmpty()) {
        MessageBox::Warning(over, ReasonMessage::Compose(BoxConstruction::Heading, reasons));
        return false;
    }
    m_document.AppendBox(step, box.name, box.description, panels);
    // A box that produced no panels takes no name in names.
    if (names && !panels.empty())
        names->Add(box.name);
    return true;
}

void BoxCommands::Add()
{
    auto step = std::make_unique<OrderEdit>();
    const QString name = Tab()->BoxName();
    m_document.BeginStep(*step);
    Build(*step, m_window);
    m_document.EndStep(*step);
    m_history.Keep(std::move(step), OrderHistory::AddBoxText(name));
    // After adding, the name field gets the order's next name built from constKorobName, and the
    // rule's defaults are applied again, with the sizes only when InForce().podst is set.
    Tab()->SetBoxName(m_document.Order().NextBoxName(m_document.InForce().constKorobName));
    ApplyDefaults(m_document.InForce().podst);
}

void BoxCommands::RuleSelected()
{
    const QString rule = Tab()->RuleName();
    QStringList composition;
    const TKorob &rules = m_document.Directories().Rules;
    // Each composition row is the panel name and its count, as "Side, 2". The HasRule test matters
    // because with no rule selected currentText is empty and would match a rule entry with an
    // empty name.
    for (int i = 0; i < rules.Count(); ++i) {
        if (Tab()->HasRule() && rules.Item(i).RuleName == rule)
            composition.append(rules.Item(i).PanelName + QStringLiteral(", ") + QString::number(rules.Item(i).Kol));
    }
    Tab()->SetComposition(composition);
    ApplyDefaults(m_document.InForce().podst);
    Q_EMIT boxReplaced();
}

// The note under the rule is that of the rule now selected: a rule without
// defaults shows none rather than the note of the rule chosen before it.
void BoxCommands::ApplyDefaults(bool withDimensions)
{
    const TRulSett *defaults =
        Tab()->HasRule() ? m_document.Directories().RuleDefaults.FindRuleDefaults(Tab()->RuleName()) : nullptr;
    if (defaults)
        Tab()->ApplyDefaults(*defaults, withDimensions);
    else
        Tab()->SetNote(QString());
}

void BoxCommands::EditCount(int row)
{
    if (row < 0)
        return;
    QString line = Tab()->CompositionLine(row);
    // The dialog edits a copy; the tab changes only when Edit returns true.
    if (m_countDialog->Edit(&line))
        Tab()->SetCompositionLine(row, line);
}

bool BoxCommands::ResolveClash(QString *key, int exceptRow)
{
    // The default name never clashes, since each line holding it gets a fresh name when loaded.
    if (*key == BoxLine::DefaultName)
        return true;
    const QStringList lines = Tab()->Buffer()->Lines();
    // exceptRow is the line being overwritten, so a line keeping its own name is no clash; Put
    // passes -1 and every line is compared. Only the first clash asks: Yes stores the box under
    // the default name, No stores nothing.
    for (int i = 0; i < lines.size(); ++i) {
        if (i == exceptRow || BoxLine::Name(lines.at(i)) != *key)
            continue;
        if (MessageBox::Question(m_window, NameInBuffer, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return false;
        *key = BoxLine::DefaultName;
        return true;
    }
    return true;
}

bool BoxCommands::TextsStorable()
{
    const QStringList reasons = BoxConstruction::TextReasons(Tab()->Input());
    if (!reasons.isEmpty())
        MessageBox::Warning(m_window, ReasonMessage::Compose(BufferHeading, reasons));
    return reasons.isEmpty();
}

void BoxCommands::Put()
{
    if (!TextsStorable())
        return;
    QString key = Tab()->BoxName();
    // A name that BoxLine::IsDefaultName takes for a generated one is stored as the default name,
    // so that loading the line later names it afresh.
    if (BoxLine::IsDefaultName(key, m_document.InForce().constKorobName))
        key = BoxLine::DefaultName;
    if (ResolveClash(&key, -1))
        Tab()->Buffer()->Append(Tab()->Line(key).Text());
}

void BoxCommands::Overwrite()
{
    const int row = Tab()->Buffer()->CurrentRow();
    if (row < 0 || !TextsStorable())
        return;
    QString key = Tab()->BoxName();
    if (ResolveClash(&key, row))
        Tab()->Buffer()->SetLine(row, Tab()->Line(key).Text());
}

void BoxCommands::DeleteLine()
{
    const int row = Tab()->Buffer()->CurrentRow();
    if (row < 0) {
        MessageBox::Warning(m_window, NothingSelected);
        return;
    }
    // The question names the box by the name held in its line.
    const QString question = QStringLiteral("Удалить короб ") + BoxLine::Name(Tab()->Buffer()->Lines().at(row)) + u'?';
    if (MessageBox::Question(m_window, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        Tab()->Buffer()->RemoveLine(row);
}

void BoxCommands::Clear()
{
    if (!MayDropBuffer(QStringLiteral("Очистить буфер?")))
        return;
    Tab()->Buffer()->SetLines({});
    // With no buffer file, SaveAs suggests the order's file name again.
    m_bufferFile.clear();
}

// Boxes put into the buffer are the user's work as much as the order:
// they are not dropped unasked while no box file has them.
bool BoxCommands::MayDropBuffer(const QString &question)
{
    if (!Tab()->Buffer()->HasUnsavedBoxes())
        return true;
    return MessageBox::Question(m_window, UnsavedBuffer + question, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

bool BoxCommands::MayCloseWithBuffer()
{
    if (!Tab()->Buffer()->HasUnsavedBoxes())
        return true;
    const auto answer = MessageBox::Question(m_window, UnsavedBuffer + QStringLiteral("Сохранить буфер?"),
                                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Yes saves; if the save dialog is cancelled or the write fails the buffer stays unsaved and
    // the window may not close. Cancel keeps it open, No lets it close.
    if (answer == QMessageBox::Yes) {
        SaveAs();
        return !Tab()->Buffer()->HasUnsavedBoxes();
    }
    return answer == QMessageBox::No;
}

void BoxCommands::SaveAs()
{
    const QString nameSource = m_bufferFile.isEmpty() ? m_document.FileName() : m_bufferFile;
    const QString path = FileDialog::GetSavePath(m_window, QStringLiteral("Сохранить буфер"), BoxBuffer::Filter,
                                                 QStringLiteral(".box"), m_folders, FileKind::BoxFile, nameSource);
    if (path.isEmpty())
        return;
    const Status saved = TextFile::WriteLines(path, Tab()->Buffer()->Lines());
    // On a failed write the buffer file and the unsaved mark stay as they were.
    if (!saved) {
        MessageBox::Error(m_window, MessageBox::FileProblem(path, saved));
        return;
    }
    m_bufferFile = path;
    Tab()->Buffer()->MarkSaved();
    Q_EMIT fileWritten(QStringLiteral("Буфер коробов сохранен: ") + QDir::toNativeSeparators(path));
}

void BoxCommands::Open()
{
    const QString path = FileDialog::GetOpenFileName(m_window, QStringLiteral("Открыть в буфер"), BoxBuffer::Filter,
                                                     m_folders, FileKind::BoxFile, m_document.FileName());
    if (path.isEmpty())
        return;
    QStringList lines;
    // The file is read before the user is asked, so a file that cannot be read never costs the
    // buffer its lines.
    const Status read = TextFile::ReadLines(path, &lines);
    if (!read) {
        MessageBox::Error(m_window, MessageBox::FileProblem(path, read));
        return;
    }
    if (!MayDropBuffer(QStringLiteral("Заменить их коробами файла «%1»?").arg(QFileInfo(path).fileName())))
        return;
    // Only the file name, not its folder, goes into each line's origin.
    Tab()->Buffer()->SetLines(lines, QFileInfo(path).fileName());
    m_bufferFile = path;
}

// The sizes are the line's own; the note follows its rule.
bool BoxCommands::LoadLine(int row)
{
    const bool loaded = Load(row, m_window);
    // Passing false keeps the line's own sizes and only shows the rule's note.
    if (loaded)
        ApplyDefaults(false);
    return loaded;
}

bool BoxCommands::Load(int row, QWidget *over, const BoxUnfolding::OrderBoxNames *names)
{
    const QString text = Tab()->Buffer()->Line(row);
    BoxLine parsedLine;
    const Status parsed = BoxLine::Parse(text, &parsedLine);
    if (!parsed) {
        const QString origin = Tab()->Buffer()->Origin(row);
        // For example "Строка 3 буфера (файл «a.box», строка 3) не загружена: …" followed by the
        // parse message; the parenthesis is left out for lines not read from a file.
        MessageBox::Error(over, QStringLiteral("Строка %1 буфера%2 не загружена: %3")
                                    .arg(row + 1)
                                    .arg(origin.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(origin))
                                    .arg(parsed.Message()));
        return false;
    }
    const BoxLine line = BoxUnfolding::Loaded(parsedLine, m_document.Directories());
    QString name = line.box.name;
    if (name == BoxLine::DefaultName)
        name = names ? names->Next() : m_document.Order().NextBoxName(m_document.InForce().constKorobName);
    Tab()->LoadLine(line, name);
    Q_EMIT boxReplaced();
    return true;
}

void BoxCommands::Unfold()
{
    WaitCursor wait;
    const int lines = Tab()->Buffer()->Lines().size();
    UnfoldProgress progress(m_window, lines);
    auto step = std::make_unique<OrderEdit>();
    m_document.BeginStep(*step);
    BoxUnfolding::OrderBoxNames names(m_document.Order(), m_document.InForce().constKorobName);
    // The loop stops at the first line that cannot be parsed, but a box refused by Build only
    // shows its reasons and the next line goes on.
    for (int row = 0; row < lines; ++row) {
        progress.Reach(row);
        if (!Load(row, progress.WarningParent(), &names))
            break;
        Build(*step, progress.WarningParent(), &names);
    }
    // The progress reaches the full count even after a break.
    progress.Reach(lines);
    // The tab holds the last line loaded, under its rule's note.
    ApplyDefaults(false);
    // The step is closed even after a break, so boxes built before the bad line stay, undone
    // together as one history step.
    m_document.EndStep(*step);
    m_history.Keep(std::move(step), OrderHistory::UnfoldText());
}
