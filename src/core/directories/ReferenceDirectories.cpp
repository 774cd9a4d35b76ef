#include "ReferenceDirectories.h"

#include "NameList.h"
#include "core/base/TextFile.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

QString ReferenceDirectories::FilePath(const QString &folder, const QString &fileName)
{
    return QDir(folder).filePath(fileName);
}

Status ReferenceDirectories::LoadStock(const QString &folder, TSheetList *sheets, TOffcutList *offcuts)
{
    const QString sheetsPath = FilePath(folder, SheetsFile);
    const QString offcutsPath = FilePath(folder, OffcutsFile);
    for (const auto &[path, read] : {std::pair{sheetsPath, sheets->LoadIfPresent(sheetsPath)},
                                     {offcutsPath, offcuts->LoadIfPresent(offcutsPath)}}) {
        if (!read)
            return Status::Error(QDir::toNativeSeparators(path) + QStringLiteral(": ") + read.Text());
    }
    return Status::Ok();
}

DirectoryLoadReport ReferenceDirectories::LoadAll(const QString &folder)
{
    struct Step
    {
        const QString &file;
        std::function<Status(const QString &)> load;
        std::function<int()> count;
    };
    const Step steps[] = {
        {LinkMapFile, [this](const QString &p) { return Links.Load(p); }, [this] { return Links.Count(); }},
        {GrooveFile, [this](const QString &p) { return Paz.Load(p); }, [] { return 1; }},
        {RulesFile, [this](const QString &p) { return Rules.Load(p); }, [this] { return Rules.Count(); }},
        {MaterFile, [this](const QString &p) { return Maters.Load(p); }, [this] { return Maters.Count(); }},
        {TorecFile, [this](const QString &p) { return Torecs.Load(p); }, [this] { return Torecs.Count(); }},
        {ShemsFile, [this](const QString &p) { return Shems.Load(p); }, [this] { return Shems.Count(); }},
        {RuleDefaultsFile, [this](const QString &p) { return RuleDefaults.Load(p); },
         [this] { return RuleDefaults.Count(); }},
        {MarkUpsFile, [this](const QString &p) { return MarkUps.Load(p); }, [this] { return MarkUps.Count(); }},
        {FurnFile, [this](const QString &p) { return Furn.Load(p); }, [this] { return Furn.Count(); }},
        {SheetsFile, [this](const QString &p) { return Sheets.LoadIfPresent(p); }, [this] { return Sheets.Count(); }},
        {OffcutsFile, [this](const QString &p) { return Offcuts.LoadIfPresent(p); },
         [this] { return Offcuts.Count(); }},
    };

    DirectoryLoadReport report;
    for (const Step &step : steps) {
        const Status status = step.load(FilePath(folder, step.file));
        if (!status) {
            report.failedFile = step.file;
            report.failure = status;
            break;
        }
        const bool optional = step.file == SheetsFile || step.file == OffcutsFile;
        if (!optional || QFileInfo::exists(FilePath(folder, step.file)))
            report.loaded.append({step.file, step.count()});
    }
    Links.Resolve(Maters, Torecs);
    return report;
}

Status ReferenceDirectories::ReloadLinks(const QString &folder)
{
    const Status loaded = Links.Load(FilePath(folder, LinkMapFile));
    Links.Resolve(Maters, Torecs);
    return loaded;
}

QString ReferenceDirectories::NameListPath(const QString &folder, const QString &fallback, const QString &fileName)
{
    const QString path = FilePath(folder, fileName);
    if (fallback.isEmpty() || QFileInfo::exists(path))
        return path;
    return FilePath(fallback, fileName);
}

QList<QPair<QString, Status>> ReferenceDirectories::LoadNameLists(const QString &folder, const QString &fallback)
{
    QList<QPair<QString, Status>> results;
    const QPair<const QString &, QStringList *> lists[] = {
        {ColoursFile, &Colours}, {MaterialTypesFile, &MaterialTypes}, {EdgeTypesFile, &EdgeTypes}};
    for (const auto &[file, names] : lists) {
        names->clear();
        QStringList read;
        const Status status = NameList::Load(NameListPath(folder, fallback, file), &read);
        if (status)
            *names = read;
        results.append({file, status});
    }
    return results;
}

void ReferenceDirectories::EmptyAfterFailedLoad()
{
    Maters.Clear();
    Torecs.Clear();
    Shems.Clear();
    Rules.Clear();
    MarkUps.Clear();
    Sheets.Clear();
    Offcuts.Clear();
}

const TMyMater *ReferenceDirectories::ResolveMaterial(const QString &scheme, const QString &type,
                                                      QStringList *reasons) const
{
    const QString colour = Shems.SchemeColour(scheme, type);
    const TMyMater *mater = Maters.FindMaterial(type + u'|' + colour);
    if (!mater)
        reasons->append(QStringLiteral("Не найден материал - ") + type + u' ' + colour);
    return mater;
}

const TMyTorec *ReferenceDirectories::ResolveEdge(const QString &scheme, const QString &type,
                                                  QStringList *reasons) const
{
    const QString colour = Shems.SchemeColour(scheme, type);
    const TMyTorec *torec = Torecs.FindEdge(type + u'|' + colour);
    if (!torec)
        reasons->append(QStringLiteral("Не найдена торцовка - ") + type + u' ' + colour);
    return torec;
}
