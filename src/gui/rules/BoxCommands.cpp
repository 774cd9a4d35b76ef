#include "BoxCommands.h"

#include "BoxBuffer.h"
#include "BoxesTab.h"
#include "TEditKolPanels.h"
#include "app/FileDialog.h"
#include "app/MessageBox.h"
#include "app/OrderTree.h"
#include "app/TMain.h"
#include "app/WaitCursor.h"
#include "model/ReasonMessage.h"
#include "model/TextFile.h"
#include "rules/BoxUnfolding.h"

#include <QFileInfo>
#include <QProgressDialog>

BoxCommands::BoxCommands(TMain &main)
    : QObject(&main)
    , m_main(main)
    , m_countDialog(new TEditKolPanels(&main))
{
}

BoxesTab *BoxCommands::Tab() const
{
    return m_main.Boxes();
}

bool BoxCommands::Build(bool refresh)
{
    const BoxInput box = Tab()->Input();
    const int firstPanel = m_main.Order().Count();
    const QStringList reasons = BoxConstruction::Build(box, m_main.Directories(), &m_main.Order());
    if (reasons.isEmpty())
        m_main.Tree()->AppendBox(m_main.Order(), firstPanel, box.name, box.description);
    else
        MessageBox::Warning(&m_main, ReasonMessage::Compose(BoxConstruction::Heading, reasons));
    if (refresh) {
        m_main.RefreshBoxChoice();
        m_main.ShowTotals();
    }
    return reasons.isEmpty();
}

void BoxCommands::Add()
{
    Build();
    Tab()->SetBoxName(m_main.Order().NextBoxName(m_main.ConstKorobName()));
    ApplyDefaults(m_main.Podst());
}

void BoxCommands::RuleSelected()
{
    const QString rule = Tab()->RuleName();
    QStringList composition;
    const TKorob &rules = m_main.Directories().Rules;
    for (int i = 0; i < rules.Count(); ++i) {
        if (Tab()->HasRule() && rules.Item(i).RuleName == rule)
            composition.append(rules.Item(i).PanelName + QStringLiteral(", ") + QString::number(rules.Item(i).Kol));
    }
    Tab()->SetComposition(composition);
    ApplyDefaults(m_main.Podst());
    m_main.ComposeBoxDescription(false);
}

void BoxCommands::ApplyDefaults(bool withDimensions)
{
    if (const TRulSett *defaults = m_main.Directories().RuleDefaults.FindRuleDefaults(Tab()->RuleName()))
        Tab()->ApplyDefaults(*defaults, withDimensions);
}

void BoxCommands::EditCount(int row)
{
    if (row < 0)
        return;
    QString line = Tab()->CompositionLine(row);
    if (m_countDialog->Edit(&line))
        Tab()->SetCompositionLine(row, line);
}

bool BoxCommands::ResolveClash(QString *key, int exceptRow)
{
    if (*key == BoxLine::DefaultName)
        return true;
    const QStringList lines = Tab()->Buffer()->Lines();
    for (int i = 0; i < lines.size(); ++i) {
        if (i == exceptRow || BoxLine::Name(lines.at(i)) != *key)
            continue;
        if (MessageBox::Question(&m_main, NameInBuffer, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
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
        MessageBox::Warning(&m_main, ReasonMessage::Compose(BufferHeading, reasons));
    return reasons.isEmpty();
}

void BoxCommands::Put()
{
    if (!TextsStorable())
        return;
    QString key = Tab()->BoxName();
    if (BoxLine::IsDefaultName(key, m_main.ConstKorobName()))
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
        MessageBox::Warning(&m_main, NothingSelected);
        return;
    }
    const QString question = QStringLiteral("Удалить короб ") + BoxLine::Name(Tab()->Buffer()->Lines().at(row)) + u'?';
    if (MessageBox::Question(&m_main, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        Tab()->Buffer()->RemoveLine(row);
}

void BoxCommands::Clear()
{
    Tab()->Buffer()->SetLines({});
}

void BoxCommands::SaveAs()
{
    const QString path =
        FileDialog::GetSavePath(&m_main, QStringLiteral("Сохранить буфер"), BoxBuffer::Filter, QStringLiteral(".box"));
    if (path.isEmpty())
        return;
    const Status saved = TextFile::WriteLines(path, Tab()->Buffer()->Lines());
    if (!saved)
        MessageBox::Error(&m_main, saved.Message());
}

void BoxCommands::Open()
{
    const QString path = FileDialog::GetOpenFileName(&m_main, QStringLiteral("Открыть в буфер"), BoxBuffer::Filter);
    if (path.isEmpty())
        return;
    QStringList lines;
    const Status read = TextFile::ReadLines(path, &lines);
    if (!read) {
        MessageBox::Error(&m_main, read.Message());
        return;
    }
    Tab()->Buffer()->SetLines(lines);
}

bool BoxCommands::LoadLine(int row)
{
    const QString text = Tab()->Buffer()->Lines().value(row);
    BoxLine parsedLine;
    const Status parsed = BoxLine::Parse(text, &parsedLine);
    if (!parsed) {
        MessageBox::Error(&m_main, QStringLiteral("Строка %1 буфера не загружена: %2").arg(row + 1).arg(parsed.Message()));
        return false;
    }
    const BoxLine line = BoxUnfolding::Loaded(parsedLine, m_main.Directories());
    const QString name =
        line.name == BoxLine::DefaultName ? m_main.Order().NextBoxName(m_main.ConstKorobName()) : line.name;
    Tab()->LoadLine(line, name);
    m_main.ComposeBoxDescription(false);
    return true;
}

void BoxCommands::Unfold()
{
    WaitCursor wait;
    const int lines = Tab()->Buffer()->Lines().size();
    QProgressDialog progress(QStringLiteral("Раскладка буфера на панели..."), QString(), 0, lines, &m_main);
    progress.setWindowTitle(QStringLiteral("Ральвекс 3"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    for (int row = 0; row < lines; ++row) {
        progress.setValue(row);
        if (!LoadLine(row))
            break;
        Build(false);
    }
    progress.setValue(lines);
    m_main.RefreshBoxChoice();
    m_main.ShowTotals();
}
