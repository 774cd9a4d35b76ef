#include "DirectoryCommands.h"

#include "NameListEditor.h"
#include "TColorShem.h"
#include "TFurnSpr.h"
#include "TMarkUp.h"
#include "TMater.h"
#include "TPropil.h"
#include "TSubst.h"
#include "TTorec.h"
#include "directories/NameList.h"
#include "app/MessageBox.h"
#include "app/TMain.h"
#include "directories/FolderLock.h"

#include <QDir>

DirectoryCommands::DirectoryCommands(TMain &main)
    : QObject(&main)
    , m_main(main)
    , m_subst(new TSubst(&main))
    , m_colorShem(new TColorShem(&main))
    , m_markUp(new TMarkUp(main.AppSettings(), &main))
    , m_furnSpr(new TFurnSpr(main.AppSettings(), &main))
    , m_mater(new TMater(&main))
    , m_torec(new TTorec(&main))
    , m_propil(new TPropil(&main))
    , m_typeTorec(new TTypeTorec(&main))
    , m_typeMater(new TTypeMater(&main))
    , m_colors(new TColors(&main))
{
}

QStringList DirectoryCommands::ActionNames()
{
    return {QStringLiteral("N34"), QStringLiteral("N17"), QStringLiteral("N37"), QStringLiteral("N40"),
            QStringLiteral("N41"), QStringLiteral("N11"), QStringLiteral("N15"), QStringLiteral("N21"),
            QStringLiteral("N12"), QStringLiteral("N14"), QStringLiteral("N13")};
}

QString DirectoryCommands::Path(const QString &file) const
{
    return ReferenceDirectories::FilePath(m_main.ReferenceFolder(), file);
}

void DirectoryCommands::RecordStamps()
{
    for (const QString &file :
         {ReferenceDirectories::GrooveFile, ReferenceDirectories::MaterFile, ReferenceDirectories::TorecFile,
          ReferenceDirectories::ShemsFile, ReferenceDirectories::RuleDefaultsFile, ReferenceDirectories::MarkUpsFile,
          ReferenceDirectories::FurnFile, ReferenceDirectories::ColoursFile, ReferenceDirectories::MaterialTypesFile,
          ReferenceDirectories::EdgeTypesFile})
        m_stamps.Record(Path(file));
}

bool DirectoryCommands::MayWrite(const QString &path)
{
    if (!m_stamps.ChangedOnDisk(path))
        return true;
    return MessageBox::Question(&m_main, ChangedOnDisk.arg(QDir::toNativeSeparators(path)),
                                QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void DirectoryCommands::Run(const Edit &edit)
{
    if (!m_main.CloseOrderBeforeEdit())
        return;
    const QString folder = m_main.ReferenceFolder();
    FolderLock lock(folder);
    if (!lock.TryLock()) {
        if (!lock.HeldByOther()) {
            MessageBox::Warning(&m_main, FolderNotWritable.arg(QDir::toNativeSeparators(folder)));
            return;
        }
        const FolderLock::Holder holder = lock.LockHolder();
        MessageBox::Warning(&m_main, FolderBusy.arg(QDir::toNativeSeparators(folder), holder.user, holder.computer));
        return;
    }
    const QString path = Path(edit.file);
    const bool accepted = edit.edit([this, path] { return MayWrite(path); });
    if (!accepted && !edit.reloadOnCancel)
        return;
    const Status status = accepted ? edit.save(path) : edit.load(path);
    if (!status) {
        MessageBox::Error(&m_main, status.Text());
        return;
    }
    m_stamps.Record(path);
    lock.Unlock();
    if (edit.refresh & Combos)
        m_main.RefreshDirectoryCombos();
    if (edit.refresh & Tree)
        m_main.RebuildOrderTree();
    if (edit.refresh & Totals)
        m_main.ShowTotals();
}

void DirectoryCommands::N11Click()
{
    ReferenceDirectories &d = m_main.Directories();
    Run({ReferenceDirectories::MaterFile,
         [&](const std::function<bool()> &mayWrite) {
             m_mater->mayWrite = mayWrite;
             return m_mater->Edit(&d.Maters, d.MaterialTypes, d.Colours);
         },
         [&](const QString &path) { return d.Maters.Save(path); },
         [&](const QString &path) { return d.Maters.Load(path); }, Totals | Tree | Combos});
}

void DirectoryCommands::N15Click()
{
    ReferenceDirectories &d = m_main.Directories();
    Run({ReferenceDirectories::TorecFile,
         [&](const std::function<bool()> &mayWrite) {
             m_torec->mayWrite = mayWrite;
             return m_torec->Edit(&d.Torecs, d.EdgeTypes, d.Colours);
         },
         [&](const QString &path) { return d.Torecs.Save(path); },
         [&](const QString &path) { return d.Torecs.Load(path); }, Totals | Tree | Combos});
}

void DirectoryCommands::N17Click()
{
    ReferenceDirectories &d = m_main.Directories();
    Run({ReferenceDirectories::ShemsFile,
         [&](const std::function<bool()> &mayWrite) {
             m_colorShem->mayWrite = mayWrite;
             return m_colorShem->Edit(&d.Shems, d.MaterialTypes, d.EdgeTypes, d.Colours);
         },
         [&](const QString &path) { return d.Shems.Save(path); },
         [&](const QString &path) { return d.Shems.Load(path); }, Totals | Tree | Combos});
}

void DirectoryCommands::N34Click()
{
    ReferenceDirectories &d = m_main.Directories();
    Run({ReferenceDirectories::RuleDefaultsFile,
         [&](const std::function<bool()> &mayWrite) {
             m_subst->mayWrite = mayWrite;
             return m_subst->Edit(&d.RuleDefaults, d.Rules.SortedRuleNames());
         },
         [&](const QString &path) { return d.RuleDefaults.Save(path); },
         [&](const QString &path) { return d.RuleDefaults.Load(path); }, 0});
}

void DirectoryCommands::EditMarkUps(int mode)
{
    ReferenceDirectories &d = m_main.Directories();
    const QStringList choices = mode == TMarkUp::Area ? d.MaterialTypes : d.Rules.RuleNames();
    Run({ReferenceDirectories::MarkUpsFile,
         [&](const std::function<bool()> &mayWrite) {
             m_markUp->mayWrite = mayWrite;
             return m_markUp->Edit(&d.MarkUps, TMarkUp::Mode(mode), choices);
         },
         [&](const QString &path) { return d.MarkUps.Save(path); },
         [&](const QString &path) { return d.MarkUps.Load(path); }, Totals});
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
    ReferenceDirectories &d = m_main.Directories();
    Run({ReferenceDirectories::FurnFile,
         [&](const std::function<bool()> &mayWrite) {
             m_furnSpr->mayWrite = mayWrite;
             return m_furnSpr->Edit(&d.Furn);
         },
         [&](const QString &path) { return d.Furn.Save(path); },
         [&](const QString &path) { return d.Furn.Load(path); }, Totals});
}

void DirectoryCommands::N21Click()
{
    ReferenceDirectories &d = m_main.Directories();
    Edit edit{ReferenceDirectories::GrooveFile,
              [&](const std::function<bool()> &mayWrite) {
                  m_propil->mayWrite = mayWrite;
                  return m_propil->Edit(&d.Paz);
              },
              [&](const QString &path) { return d.Paz.Save(path); },
              [&](const QString &path) { return d.Paz.Load(path); }, Totals};
    edit.reloadOnCancel = false;
    Run(edit);
}

void DirectoryCommands::EditNameList(const QString &file, QStringList *names, NameListEditor *editor, int refresh)
{
    Run({file,
         [=](const std::function<bool()> &mayWrite) {
             editor->mayWrite = mayWrite;
             return editor->Edit(names);
         },
         [=](const QString &path) { return NameList::Save(path, *names); },
         [=](const QString &path) { return NameList::Load(path, names); }, refresh});
}

void DirectoryCommands::N12Click()
{
    EditNameList(ReferenceDirectories::EdgeTypesFile, &m_main.Directories().EdgeTypes, m_typeTorec,
                 Totals | Tree | Combos);
}

void DirectoryCommands::N14Click()
{
    EditNameList(ReferenceDirectories::MaterialTypesFile, &m_main.Directories().MaterialTypes, m_typeMater,
                 Totals | Tree | Combos);
}

void DirectoryCommands::N13Click()
{
    EditNameList(ReferenceDirectories::ColoursFile, &m_main.Directories().Colours, m_colors, Totals | Tree);
}
