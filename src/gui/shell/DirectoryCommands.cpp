#include "DirectoryCommands.h"

#include "gui/directories/NameListEditor.h"
#include "gui/directories/TColorShem.h"
#include "gui/directories/TFurnSpr.h"
#include "gui/directories/TMarkUp.h"
#include "gui/directories/TMater.h"
#include "gui/directories/TPropil.h"
#include "gui/directories/TOffcuts.h"
#include "gui/directories/TSheets.h"
#include "gui/directories/TSubst.h"
#include "gui/directories/TTorec.h"
#include "gui/interchange/TFromRalvex.h"
#include "gui/rules/TRules.h"
#include "core/directories/NameList.h"
#include "gui/widgets/MessageBox.h"
#include "gui/order/FileCommands.h"
#include "core/document/OrderDocument.h"
#include "core/directories/FolderLock.h"

#include <QDateTime>
#include <QDir>

#include <memory>

DirectoryCommands::DirectoryCommands(QWidget *window, OrderDocument &document, FileCommands &files, Settings &settings,
                                     std::function<QString()> referenceFolder, const QString &programData)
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
    , m_offcuts(new TOffcuts(window))
    , m_typeTorec(new TTypeTorec(window))
    , m_typeMater(new TTypeMater(window))
    , m_colors(new TColors(window))
    , m_rules(new TRules(window))
    , m_fromRalvex(new TFromRalvex(settings, window))
{
}

QString DirectoryCommands::Path(const QString &file) const
{
    return ReferenceDirectories::FilePath(m_referenceFolder(), file);
}

void DirectoryCommands::RecordStamps()
{
    for (const QString &file :
         {ReferenceDirectories::GrooveFile, ReferenceDirectories::RulesFile, ReferenceDirectories::MaterFile,
          ReferenceDirectories::TorecFile, ReferenceDirectories::ShemsFile, ReferenceDirectories::RuleDefaultsFile,
          ReferenceDirectories::MarkUpsFile, ReferenceDirectories::FurnFile, ReferenceDirectories::ColoursFile,
          ReferenceDirectories::MaterialTypesFile, ReferenceDirectories::EdgeTypesFile,
          ReferenceDirectories::SheetsFile, ReferenceDirectories::OffcutsFile})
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
    const FolderLock::Holder holder = lock->LockHolder();
    const QString busy = FolderLock::BusyMessage(QDir::toNativeSeparators(folder), holder);
    if (!holder.elsewhere) {
        MessageBox::Warning(m_window, busy);
        return false;
    }
    // A program on another computer may have crashed with an editor open:
    // its lock is taken over when it is older than any editing session, or
    // when the user, who can see that computer, says so.
    const bool stale = holder.since.isValid()
                       && holder.since.secsTo(QDateTime::currentDateTime()) >= qint64(FolderLock::StaleHours) * 3600;
    if (!stale
        && MessageBox::Question(m_window,
                                busy + QStringLiteral("\n\n")
                                    + FolderLock::TakeOverQuestion.arg(FolderLock::HolderText(holder)),
                                QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes)
        return false;
    if (!lock->TakeOver()) {
        MessageBox::Warning(m_window, busy);
        return false;
    }
    if (stale)
        MessageBox::Warning(m_window,
                            FolderLock::TakenOver.arg(FolderLock::HolderText(holder)).arg(FolderLock::StaleHours));
    return true;
}

// The folder is taken before the order is closed: a folder that cannot be
// edited now is refused before the order goes.
void DirectoryCommands::Run(const Edit &edit)
{
    const QString folder = m_referenceFolder();
    FolderLock lock(folder);
    if (!Hold(&lock, folder) || (!edit.stock && !m_files.CloseOrderBeforeEdit()))
        return;
    const QString path = Path(edit.file);
    Status status;
    const auto change = [&](ReferenceDirectories &d) {
        // What another workstation wrote since the file was read is what the
        // user edits, so that OK keeps both workstations' changes.
        if (m_stamps.ChangedOnDisk(path)) {
            status = edit.load(d, path);
            if (!status)
                return;
            m_stamps.Record(path);
        }
        *edit.mayWrite = [this, path] { return MayWrite(path); };
        const bool accepted = edit.show(d);
        if (!accepted && !edit.reloadOnCancel)
            return;
        status = accepted ? edit.save(d, path) : edit.load(d, path);
        if (status)
            m_stamps.Record(path);
    };
    // The other editors work on the directories while the order is empty,
    // and the views follow once the change is over; no panel points into
    // the stock, so it changes with the order open.
    if (edit.stock)
        m_document.ChangeStock(change);
    else
        m_document.ChangeDirectories(change);
    if (!status)
        MessageBox::Error(m_window, MessageBox::FileProblem(path, status));
}

template <class List>
void DirectoryCommands::EditList(const QString &file, List ReferenceDirectories::*list, std::function<bool()> *mayWrite,
                                 std::function<bool(ReferenceDirectories &d)> show, bool reloadOnCancel)
{
    Run({file, mayWrite, std::move(show),
         [list](ReferenceDirectories &d, const QString &path) { return (d.*list).Save(path); },
         [list](ReferenceDirectories &d, const QString &path) { return (d.*list).Load(path); }, reloadOnCancel});
}

void DirectoryCommands::EditRules()
{
    const auto load = [](ReferenceDirectories &d, const QString &path) {
        TKorob read;
        const Status status = read.Load(path);
        if (status)
            d.Rules = std::move(read);
        return status;
    };
    Run({ReferenceDirectories::RulesFile, &m_rules->mayWrite,
         [this](ReferenceDirectories &d) {
             return m_rules->Edit(d.Rules, {d.MaterialTypes, d.EdgeTypes, &d.RuleDefaults});
         },
         // The edits stay in force even when the file cannot be written, so
         // that a second "OK" can write them. "OK" with nothing edited writes
         // nothing, and takes what another workstation wrote meanwhile.
         [this, load](ReferenceDirectories &d, const QString &path) {
             if (!m_rules->Edited())
                 return m_stamps.ChangedOnDisk(path) ? load(d, path) : Status::Ok();
             d.Rules = m_rules->WorkingCopy();
             return d.Rules.Save(path);
         },
         load});
}

void DirectoryCommands::EditMaterials()
{
    EditList(ReferenceDirectories::MaterFile, &ReferenceDirectories::Maters, &m_mater->mayWrite,
             [this](ReferenceDirectories &d) { return m_mater->Edit(&d.Maters, d.MaterialTypes, d.Colours); });
}

void DirectoryCommands::EditEdgings()
{
    EditList(ReferenceDirectories::TorecFile, &ReferenceDirectories::Torecs, &m_torec->mayWrite,
             [this](ReferenceDirectories &d) { return m_torec->Edit(&d.Torecs, d.EdgeTypes, d.Colours); });
}

void DirectoryCommands::EditColorSchemes()
{
    EditList(ReferenceDirectories::ShemsFile, &ReferenceDirectories::Shems, &m_colorShem->mayWrite,
             [this](ReferenceDirectories &d) {
                 return m_colorShem->Edit(&d.Shems, d.MaterialTypes, d.EdgeTypes, d.Colours);
             });
}

void DirectoryCommands::EditRuleDefaults()
{
    EditList(ReferenceDirectories::RuleDefaultsFile, &ReferenceDirectories::RuleDefaults, &m_subst->mayWrite,
             [this](ReferenceDirectories &d) { return m_subst->Edit(&d.RuleDefaults, d.Rules.SortedRuleNames()); });
}

void DirectoryCommands::EditMarkUps(int mode)
{
    const ReferenceDirectories &now = m_document.Directories();
    const QStringList choices = mode == TMarkUp::Area ? now.MaterialTypes : now.Rules.RuleNames();
    EditList(ReferenceDirectories::MarkUpsFile, &ReferenceDirectories::MarkUps, &m_markUp->mayWrite,
             [this, mode, &choices](ReferenceDirectories &d) {
                 return m_markUp->Edit(&d.MarkUps, TMarkUp::Mode(mode), choices);
             });
}

void DirectoryCommands::EditAreaMarkUps()
{
    EditMarkUps(TMarkUp::Area);
}

void DirectoryCommands::EditBoxMarkUps()
{
    EditMarkUps(TMarkUp::Boxes);
}

void DirectoryCommands::EditFittings()
{
    EditList(ReferenceDirectories::FurnFile, &ReferenceDirectories::Furn, &m_furnSpr->mayWrite,
             [this](ReferenceDirectories &d) { return m_furnSpr->Edit(&d.Furn); });
}

// Cancel leaves the groove as the editor found it, so there is nothing to read.
void DirectoryCommands::EditGroove()
{
    EditList(
        ReferenceDirectories::GrooveFile, &ReferenceDirectories::Paz, &m_propil->mayWrite,
        [this](ReferenceDirectories &d) { return m_propil->Edit(&d.Paz); }, false);
}

// Sheets left as they were are not written: OK without a change leaves the
// file as the user or another program wrote it, and makes none where there
// was none.
void DirectoryCommands::EditSheets()
{
    auto shown = std::make_shared<QList<TMySheet>>();
    Run({ReferenceDirectories::SheetsFile, &m_sheets->mayWrite,
         [this, shown](ReferenceDirectories &d) {
             *shown = d.Sheets.Values();
             return m_sheets->Edit(&d.Sheets, d.MaterialTypes, d.Colours);
         },
         [shown](ReferenceDirectories &d, const QString &path) {
             return d.Sheets.Values() == *shown ? Status::Ok() : d.Sheets.Save(path);
         },
         [](ReferenceDirectories &d, const QString &path) { return d.Sheets.LoadIfPresent(path); }, true, true});
}

// Like the sheets: written only when changed, no file made by OK alone.
void DirectoryCommands::EditOffcuts()
{
    auto shown = std::make_shared<QList<TMyOffcut>>();
    Run({ReferenceDirectories::OffcutsFile, &m_offcuts->mayWrite,
         [this, shown](ReferenceDirectories &d) {
             *shown = d.Offcuts.Values();
             return m_offcuts->Edit(&d.Offcuts, d.MaterialTypes, d.Colours);
         },
         [shown](ReferenceDirectories &d, const QString &path) {
             return d.Offcuts.Values() == *shown ? Status::Ok() : d.Offcuts.Save(path);
         },
         [](ReferenceDirectories &d, const QString &path) { return d.Offcuts.LoadIfPresent(path); }, true, true});
}

// A list left as it was is not written: OK without a change leaves every
// file as it is, also a list that came from the program's own folder.
void DirectoryCommands::EditNameList(const QString &file, QStringList ReferenceDirectories::*names,
                                     NameListEditor *editor)
{
    auto shown = std::make_shared<QStringList>();
    Run({file, &editor->mayWrite,
         [=](ReferenceDirectories &d) {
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

void DirectoryCommands::EditEdgeTypes()
{
    EditNameList(ReferenceDirectories::EdgeTypesFile, &ReferenceDirectories::EdgeTypes, m_typeTorec);
}

void DirectoryCommands::EditMaterialTypes()
{
    EditNameList(ReferenceDirectories::MaterialTypesFile, &ReferenceDirectories::MaterialTypes, m_typeMater);
}

void DirectoryCommands::EditColours()
{
    EditNameList(ReferenceDirectories::ColoursFile, &ReferenceDirectories::Colours, m_colors);
}

// The dialog edits the link map of the reference folder, the one the
// program loads, so that what the user links is what the import finds. It
// may be edited with an order open: no panel points into the map.
void DirectoryCommands::EditLinks()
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
