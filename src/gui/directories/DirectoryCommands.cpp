#include "DirectoryCommands.h"

#include "NameListEditor.h"
#include "TColorShem.h"
#include "TFurnSpr.h"
#include "TMarkUp.h"
#include "TMater.h"
#include "TPropil.h"
#include "TSheets.h"
#include "TSubst.h"
#include "TTorec.h"
#include "gui/interchange/TFromRalvex.h"
#include "gui/rules/TRules.h"
#include "core/directories/NameList.h"
#include "gui/widgets/MessageBox.h"
#include "gui/order/FileCommands.h"
#include "core/app/OrderDocument.h"
#include "core/directories/FolderLock.h"

#include <QDir>

#include <memory>

DirectoryCommands::DirectoryCommands(QWidget *window, OrderDocument &document, FileCommands &files,
                                     Settings &settings, std::function<QString()> referenceFolder,
                                     const QString &programData)
    : QObject(window)
    , m_window(window)
    , m_document(document)
    , m_files(files)
    , m_referenceFolder(std::move(referenceFolder))
    , m_programData(programData)
    , m_subst(new TSubst(window))
    , m_colorShem(new TColorShem(window))
    , m_markUp(new TMarkUp(settings, window))
    , m_furnSpr(new TFurnSpr(settings, window))
    , m_mater(new TMater(window))
    , m_torec(new TTorec(window))
    , m_propil(new TPropil(window))
    , m_sheets(new TSheets(window))
    , m_typeTorec(new TTypeTorec(window))
    , m_typeMater(new TTypeMater(window))
    , m_colors(new TColors(window))
    , m_rules(new TRules(window))
    , m_fromRalvex(new TFromRalvex(settings, window))
{
}

QStringList DirectoryCommands::ActionNames()
{
    return {QStringLiteral("N34"), QStringLiteral("N10"), QStringLiteral("N17"), QStringLiteral("N37"),
            QStringLiteral("N40"), QStringLiteral("N41"), QStringLiteral("N11"), QStringLiteral("N15"),
            QStringLiteral("N21"), QStringLiteral("NSheets"), QStringLiteral("N12"), QStringLiteral("N14"),
            QStringLiteral("N13")};
}

QString DirectoryCommands::Path(const QString &file) const
{
    return ReferenceDirectories::FilePath(m_referenceFolder(), file);
}

void DirectoryCommands::RecordStamps()
{
    for (const QString &file :
         {ReferenceDirectories::GrooveFile, ReferenceDirectories::RulesFile, ReferenceDirectories::MaterFile, ReferenceDirectories::TorecFile,
          ReferenceDirectories::ShemsFile, ReferenceDirectories::RuleDefaultsFile, ReferenceDirectories::MarkUpsFile,
          ReferenceDirectories::FurnFile, ReferenceDirectories::ColoursFile, ReferenceDirectories::MaterialTypesFile,
          ReferenceDirectories::EdgeTypesFile, ReferenceDirectories::SheetsFile})
        m_stamps.Record(Path(file));
}

bool DirectoryCommands::MayWrite(const QString &path)
{
    if (!m_stamps.ChangedOnDisk(path))
        return true;
    return MessageBox::Question(m_window, ChangedOnDisk.arg(QDir::toNativeSeparators(path)),
                                QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

bool DirectoryCommands::Hold(FolderLock *lock, const QString &folder)
{
    if (lock->TryLock())
        return true;
    if (!lock->HeldByOther()) {
        MessageBox::Warning(m_window, FolderNotWritable.arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    MessageBox::Warning(m_window, FolderLock::BusyMessage(QDir::toNativeSeparators(folder), lock->LockHolder()));
    return false;
}

// The folder is taken before the order is closed: a folder that cannot be
// edited now is refused before the order goes.
void DirectoryCommands::Run(const Edit &edit)
{
    const QString folder = m_referenceFolder();
    FolderLock lock(folder);
    if (!Hold(&lock, folder) || !m_files.CloseOrderBeforeEdit())
        return;
    const QString path = Path(edit.file);
    Status status;
    // The editor works on the directories while the order is empty; the
    // views follow once the change is over.
    m_document.ChangeDirectories([&](ReferenceDirectories &d) {
        // What another workstation wrote since the file was read is what the
        // user edits, so that OK keeps both workstations' changes.
        if (m_stamps.ChangedOnDisk(path)) {
            status = edit.load(d, path);
            if (!status)
                return;
            m_stamps.Record(path);
        }
        const bool accepted = edit.edit(d, [this, path] { return MayWrite(path); });
        if (!accepted && !edit.reloadOnCancel)
            return;
        status = accepted ? edit.save(d, path) : edit.load(d, path);
        if (status)
            m_stamps.Record(path);
    });
    if (!status)
        MessageBox::Error(m_window, MessageBox::FileProblem(path, status));
}

void DirectoryCommands::N10Click()
{
    Run({ReferenceDirectories::RulesFile,
         [&](ReferenceDirectories &d, const std::function<bool()> &mayWrite) {
             m_rules->mayWrite = mayWrite;
             return m_rules->Edit(d.Rules, {d.MaterialTypes, d.EdgeTypes, &d.RuleDefaults});
         },
         // The edits stay in force even when the file cannot be written, so
         // that a second "OK" can write them.
         [&](ReferenceDirectories &d, const QString &path) {
             d.Rules = m_rules->WorkingCopy();
             return d.Rules.Save(path);
         },
         [&](ReferenceDirectories &d, const QString &path) {
             TKorob read;
             const Status status = read.Load(path);
             if (status)
                 d.Rules = std::move(read);
             return status;
         }});
}

void DirectoryCommands::N11Click()
{
    Run({ReferenceDirectories::MaterFile,
         [&](ReferenceDirectories &d, const std::function<bool()> &mayWrite) {
             m_mater->mayWrite = mayWrite;
             return m_mater->Edit(&d.Maters, d.MaterialTypes, d.Colours);
         },
         [&](ReferenceDirectories &d, const QString &path) { return d.Maters.Save(path); },
         [&](ReferenceDirectories &d, const QString &path) { return d.Maters.Load(path); }});
}

void DirectoryCommands::N15Click()
{
    Run({ReferenceDirectories::TorecFile,
         [&](ReferenceDirectories &d, const std::function<bool()> &mayWrite) {
             m_torec->mayWrite = mayWrite;
             return m_torec->Edit(&d.Torecs, d.EdgeTypes, d.Colours);
         },
         [&](ReferenceDirectories &d, const QString &path) { return d.Torecs.Save(path); },
         [&](ReferenceDirectories &d, const QString &path) { return d.Torecs.Load(path); }});
}

void DirectoryCommands::N17Click()
{
    Run({ReferenceDirectories::ShemsFile,
         [&](ReferenceDirectories &d, const std::function<bool()> &mayWrite) {
             m_colorShem->mayWrite = mayWrite;
             return m_colorShem->Edit(&d.Shems, d.MaterialTypes, d.EdgeTypes, d.Colours);
         },
         [&](ReferenceDirectories &d, const QString &path) { return d.Shems.Save(path); },
         [&](ReferenceDirectories &d, const QString &path) { return d.Shems.Load(path); }});
}

void DirectoryCommands::N34Click()
{
    Run({ReferenceDirectories::RuleDefaultsFile,
         [&](ReferenceDirectories &d, const std::function<bool()> &mayWrite) {
             m_subst->mayWrite = mayWrite;
             return m_subst->Edit(&d.RuleDefaults, d.Rules.SortedRuleNames());
         },
         [&](ReferenceDirectories &d, const QString &path) { return d.RuleDefaults.Save(path); },
         [&](ReferenceDirectories &d, const QString &path) { return d.RuleDefaults.Load(path); }});
}

void DirectoryCommands::EditMarkUps(int mode)
{
    const ReferenceDirectories &d = m_document.Directories();
    const QStringList choices = mode == TMarkUp::Area ? d.MaterialTypes : d.Rules.RuleNames();
    Run({ReferenceDirectories::MarkUpsFile,
         [&](ReferenceDirectories &d, const std::function<bool()> &mayWrite) {
             m_markUp->mayWrite = mayWrite;
             return m_markUp->Edit(&d.MarkUps, TMarkUp::Mode(mode), choices);
         },
         [&](ReferenceDirectories &d, const QString &path) { return d.MarkUps.Save(path); },
         [&](ReferenceDirectories &d, const QString &path) { return d.MarkUps.Load(path); }});
}

void DirectoryCommands::N37Click()
{
    EditMarkUps(TMarkUp::Area);
}

void DirectoryCommands::N40Click()
{
    EditMarkUps(TMarkUp::Boxes);
}

void DirectoryCommands::N41Click()
{
    Run({ReferenceDirectories::FurnFile,
         [&](ReferenceDirectories &d, const std::function<bool()> &mayWrite) {
             m_furnSpr->mayWrite = mayWrite;
             return m_furnSpr->Edit(&d.Furn);
         },
         [&](ReferenceDirectories &d, const QString &path) { return d.Furn.Save(path); },
         [&](ReferenceDirectories &d, const QString &path) { return d.Furn.Load(path); }});
}

void DirectoryCommands::N21Click()
{
    Edit edit{ReferenceDirectories::GrooveFile,
              [&](ReferenceDirectories &d, const std::function<bool()> &mayWrite) {
                  m_propil->mayWrite = mayWrite;
                  return m_propil->Edit(&d.Paz);
              },
              [&](ReferenceDirectories &d, const QString &path) { return d.Paz.Save(path); },
              [&](ReferenceDirectories &d, const QString &path) { return d.Paz.Load(path); }};
    edit.reloadOnCancel = false;
    Run(edit);
}

// Sheets left as they were are not written: OK without a change leaves the
// file as the user or another program wrote it, and makes none where there
// was none.
void DirectoryCommands::NSheetsClick()
{
    auto shown = std::make_shared<QList<TMySheet>>();
    Run({ReferenceDirectories::SheetsFile,
         [=, this](ReferenceDirectories &d, const std::function<bool()> &mayWrite) {
             m_sheets->mayWrite = mayWrite;
             *shown = d.Sheets.Values();
             return m_sheets->Edit(&d.Sheets, d.MaterialTypes, d.Colours);
         },
         [=](ReferenceDirectories &d, const QString &path) {
             return d.Sheets.Values() == *shown ? Status::Ok() : d.Sheets.Save(path);
         },
         [](ReferenceDirectories &d, const QString &path) { return d.Sheets.LoadIfPresent(path); }});
}

// A list left as it was is not written: OK without a change leaves every
// file as it is, also a list that came from the program's own folder.
void DirectoryCommands::EditNameList(const QString &file, QStringList ReferenceDirectories::*names,
                                     NameListEditor *editor)
{
    auto shown = std::make_shared<QStringList>();
    Run({file,
         [=](ReferenceDirectories &d, const std::function<bool()> &mayWrite) {
             editor->mayWrite = mayWrite;
             *shown = d.*names;
             return editor->Edit(&(d.*names));
         },
         [=](ReferenceDirectories &d, const QString &path) {
             return d.*names == *shown ? Status::Ok() : NameList::Save(path, d.*names);
         },
         [=, this](ReferenceDirectories &d, const QString &) {
             return NameList::Load(ReferenceDirectories::NameListPath(m_referenceFolder(), m_programData, file),
                                   &(d.*names));
         }});
}

void DirectoryCommands::N12Click()
{
    EditNameList(ReferenceDirectories::EdgeTypesFile, &ReferenceDirectories::EdgeTypes, m_typeTorec);
}

void DirectoryCommands::N14Click()
{
    EditNameList(ReferenceDirectories::MaterialTypesFile, &ReferenceDirectories::MaterialTypes, m_typeMater);
}

void DirectoryCommands::N13Click()
{
    EditNameList(ReferenceDirectories::ColoursFile, &ReferenceDirectories::Colours, m_colors);
}

// The dialog edits the link map of the reference folder, the one the
// program loads, so that what the user links is what the import finds. It
// may be edited with an order open: no panel points into the map.
void DirectoryCommands::N110Click()
{
    const QString folder = m_referenceFolder();
    FolderLock lock(folder);
    if (!Hold(&lock, folder))
        return;
    const QString path = Path(ReferenceDirectories::LinkMapFile);
    // The dialog reads the map as it is now.
    m_stamps.Record(path);
    m_fromRalvex->mayWrite = [this, path] { return MayWrite(path); };
    if (!m_fromRalvex->Run(path, m_document.Directories()))
        return;
    m_stamps.Record(path);
    const Status loaded = m_document.ReloadLinks(folder);
    if (!loaded)
        MessageBox::Error(m_window, loaded.Text());
}
