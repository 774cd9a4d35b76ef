#include "FuzzTargets.h"

#include "core/document/RecoveryCopy.h"
#include "core/settings/Settings.h"
#include "core/settings/StoredCuttingSettings.h"
#include "core/settings/StoredDescriptions.h"
#include "core/costing/Costing.h"
#include "core/cutting/CutListCsv.h"
#include "core/cutting/CuttingOptimizer.h"
#include "core/cutting/PlanValidation.h"
#include "core/directories/NameList.h"
#include "core/directories/ReferenceDirectories.h"
#include "core/directories/TOffcutList.h"
#include "core/directories/TSheetList.h"
#include "core/interchange/CsvImport.h"
#include "core/interchange/ConvertTable.h"
#include "core/interchange/OptimizerTables.h"
#include "core/interchange/ZakImport.h"
#include "core/base/NumberText.h"
#include "core/base/SaveLeftovers.h"
#include "core/directories/FolderLock.h"
#include "core/model/OrderFile.h"
#include "core/model/TPanelList.h"
#include "core/base/TextFields.h"
#include "core/base/TextFile.h"
#include "core/reports/ReportRows.h"
#include "core/rules/BoxDescriptions.h"
#include "core/rules/BoxUnfolding.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace FuzzTargets {

namespace {

// The pieces a cut list may ask for and still be laid out here: many times
// a workshop's order, yet laid out within the fuzzer's time limit under the
// sanitizers (two million take seconds and 400 MB even without them).
constexpr qint64 kMaxPieces = 100000;

// The reference folder every order and box is read against, loaded once.
const ReferenceDirectories &Directories()
{
    static const ReferenceDirectories *directories = [] {
        auto *d = new ReferenceDirectories;
        (void)d->LoadAll(QStringLiteral(RALVEX_FUZZ_DATA));
        return d;
    }();
    return *directories;
}

// A folder in memory where an input is put as the file a reader opens by
// name; made once, so that each input costs only the writing of its bytes.
class Scratch
{
public:
    static Scratch &Instance()
    {
        static Scratch scratch;
        return scratch;
    }

    // Plain system calls: the toolkit's file machinery would cost more than
    // most readers spend on an input.
    QString Put(const QString &name, const QByteArray &bytes)
    {
        auto found = m_paths.constFind(name);
        if (found == m_paths.constEnd())
            found = m_paths.insert(name, {m_dir.filePath(name), QFile::encodeName(m_dir.filePath(name))});
        const int fd = ::open(found->second.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0) {
            for (qsizetype done = 0; done < bytes.size();) {
                const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
                if (n <= 0)
                    break;
                done += n;
            }
            ::close(fd);
        }
        return found->first;
    }
    QString Folder() const { return m_dir.path(); }

private:
    Scratch()
        : m_dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/ralvex-fuzz-XXXXXX")
                                                          : QDir::tempPath() + QStringLiteral("/ralvex-fuzz-XXXXXX"))
    {
    }
    QTemporaryDir m_dir;
    QHash<QString, QPair<QString, QByteArray>> m_paths; // name -> path, and the path as the system takes it
};

// What the window does with an order it has read: the totals and the rows
// of the reports.
void UseOrder(const TPanelList &order)
{
    (void)Costing::OrderTotals(order, Directories().Paz.Price, 2);
    (void)ReportRows::Statistics(order, Directories().Paz.Price);
    (void)ReportRows::Boxes(order, Directories().Paz.Price);
    (void)order.NextPanelName(QStringLiteral("п"));
    (void)order.NextBoxName(QStringLiteral("к"));
}

} // namespace

void OrderFile(const QByteArray &input)
{
    const ReferenceDirectories &d = Directories();
    TPanelList order;
    order.MarkUps = &d.MarkUps;
    if (OrderFile::Parse(input, d.Maters, d.Torecs, &order))
        UseOrder(order);
}

void ZakOrder(const QByteArray &input)
{
    const ReferenceDirectories &d = Directories();
    TPanelList order;
    order.MarkUps = &d.MarkUps;
    if (ZakImport::Import(Scratch::Instance().Put(QStringLiteral("order.zak"), input), d, &order).IsOk())
        UseOrder(order);
}

void RulesFile(const QByteArray &input)
{
    TKorob rules;
    (void)rules.Load(Scratch::Instance().Put(ReferenceDirectories::RulesFile, input));
}

namespace {

// Each reader keeps its list between inputs, as the window keeps it between
// loads of the folder: a load must stand on its own whatever came before.
template <typename List>
void LoadDirectory(List *list, const QString &name, const QByteArray &input)
{
    (void)list->Load(Scratch::Instance().Put(name, input));
}

ReferenceDirectories &Loaded()
{
    static ReferenceDirectories directories;
    return directories;
}

} // namespace

void MaterFile(const QByteArray &input)
{
    LoadDirectory(&Loaded().Maters, ReferenceDirectories::MaterFile, input);
}

void TorecFile(const QByteArray &input)
{
    LoadDirectory(&Loaded().Torecs, ReferenceDirectories::TorecFile, input);
}

void ShemsFile(const QByteArray &input)
{
    LoadDirectory(&Loaded().Shems, ReferenceDirectories::ShemsFile, input);
}

void RuleDefaultsFile(const QByteArray &input)
{
    LoadDirectory(&Loaded().RuleDefaults, ReferenceDirectories::RuleDefaultsFile, input);
}

void MarkUpsFile(const QByteArray &input)
{
    LoadDirectory(&Loaded().MarkUps, ReferenceDirectories::MarkUpsFile, input);
}

void FurnFile(const QByteArray &input)
{
    LoadDirectory(&Loaded().Furn, ReferenceDirectories::FurnFile, input);
}

void GrooveFile(const QByteArray &input)
{
    LoadDirectory(&Loaded().Paz, ReferenceDirectories::GrooveFile, input);
}

void LinkMapFile(const QByteArray &input)
{
    LoadDirectory(&Loaded().Links, ReferenceDirectories::LinkMapFile, input);
}

void NameListFile(const QByteArray &input)
{
    (void)NameList::Load(Scratch::Instance().Put(ReferenceDirectories::ColoursFile, input), &Loaded().Colours);
}

void BoxFile(const QByteArray &input)
{
    static const DescriptionSetup descriptions = [] {
        DescriptionSetup setup;
        setup.automatic = true;
        setup.separator = QStringLiteral(", ");
        setup.output = DescriptionSettings::BoxItems;
        return setup;
    }();
    TPanelList order;
    order.MarkUps = &Directories().MarkUps;
    (void)BoxUnfolding::UnfoldFile(Scratch::Instance().Put(QStringLiteral("buffer.box"), input), QStringLiteral("к"),
                                   descriptions, Directories(), &order);
    UseOrder(order);
}

void WindowState(const QByteArray &input)
{
    Settings settings(Scratch::Instance().Put(QStringLiteral("Ralvex3.ini"), input));
    if (!settings.Load())
        return;
    (void)settings.List(SettingKeys::History, 10);
    (void)StoredDescriptions::Load(settings);
    (void)settings.IntValue(SettingKeys::Decimals);
    (void)settings.BoolValue(SettingKeys::SettPodst);
    settings.SetValue(SettingKeys::Decimals, 3);
    (void)settings.Value(SettingKeys::ReferenceFolderText);
    (void)StoredCuttingSettings(settings);
}

namespace {

// The helpers' text and the choice the first byte makes for them.
struct HelperInput
{
    explicit HelperInput(const QByteArray &input)
        : choice(quint8(input.at(0)))
        , text(TextFile::Decode(input.mid(1)))
    {
    }
    int Digits() const { return choice % 10 + 1; }
    QChar Separator() const
    {
        static const QChar separators[] = {u'|', u'`', u'~', u'/', u' '};
        return separators[choice % 5];
    }
    int FieldNumber() const { return choice % 13 - 1; }

    quint8 choice;
    QString text;
};

} // namespace

void Numbers(const QByteArray &input)
{
    if (input.isEmpty())
        return;
    const HelperInput in(input);
    double d = 0;
    if (NumberText::ToDouble(in.text, &d)) {
        (void)Costing::RoundCost(d, in.Digits());
        (void)NumberText::FromDouble(d);
    }
    int i = 0;
    (void)NumberText::ToInt(in.text, &i);
    (void)Costing::RoundCostText(in.text, in.Digits());
}

void Fields(const QByteArray &input)
{
    if (input.isEmpty())
        return;
    const HelperInput in(input);
    const int n = in.FieldNumber();
    (void)FieldCount(in.text, in.Separator());
    (void)GetField(in.text, n, in.Separator());
    (void)SetField(in.text, qMax(1, n), in.Separator(), QStringLiteral("X"));
    (void)ColonField(in.text, n);
    (void)KeyValue(in.text);
    (void)NameBeforeBracket(in.text);
    (void)FileTitle(in.text);
    (void)NextName(GetField(in.text, 1, in.Separator()), in.text.split(in.Separator()));
}

void OptimizerTable(const QByteArray &input)
{
    Scratch &scratch = Scratch::Instance();
    (void)scratch.Put(OptimizerTables::TypesFile, input);
    (void)scratch.Put(OptimizerTables::BordersFile, input);
    OptimizerTables tables;
    if (tables.Load(scratch.Folder())) {
        qint64 allowance = 0;
        (void)tables.MaterialCode(QStringLiteral("ЛДСП"));
        (void)tables.EdgeCodeAndAllowance(QStringLiteral("ПВХ"), &allowance);
    }
}

void ImportTable(const QByteArray &input)
{
    // A panel that fits the optimizer's own fields and one that fits no
    // field of a number, so that both the writing and its refusal run.
    static const QList<ConvertRecord> records{
        {QStringLiteral("Боковина/Шкаф-купе"), {2750, 600, 2, 1, 11, 12, 13, 14, 77}, nullptr, 0},
        {QStringLiteral("Полка «угловая»"), {2147483647, -2147483647 - 1, 100000, 1, 0, 0, 0, 0, 0}, nullptr, 0},
    };
    Scratch &scratch = Scratch::Instance();
    (void)scratch.Put(ConvertTable::FileName, input);
    (void)ConvertTable::Write(scratch.Folder(), records.mid(0, 1));
    (void)scratch.Put(ConvertTable::FileName, input);
    (void)ConvertTable::Write(scratch.Folder(), records);
}

void SheetsFile(const QByteArray &input)
{
    static TSheetList sheets;
    if (!sheets.Load(Scratch::Instance().Put(TSheetList::FileName, input)))
        return;
    CutList list;
    for (int i = 0; i < sheets.Count(); ++i) {
        CutLine line{QStringLiteral("Бок"), 600, 400, 1, 0, 1};
        list.Group(sheets.Item(i).NMater, sheets.Item(i).NShem).lines.append(line);
    }
    CuttingSettings settings;
    settings.seconds = 0.01;
    const CuttingRequest request = CuttingRequest::Make(list, sheets, settings);
    if (CuttingOptimizer::Check(request).isEmpty())
        (void)PlanValidation::Check(CuttingOptimizer::Solve(request), settings);
}

// The offcuts read, then pieces laid out on them before the default sheet.
void OffcutsFile(const QByteArray &input)
{
    static TOffcutList offcuts;
    if (!offcuts.Load(Scratch::Instance().Put(TOffcutList::FileName, input)))
        return;
    CutList list;
    for (int i = 0; i < offcuts.Count(); ++i) {
        CutLine line{QStringLiteral("Бок"), 600, 400, 1, 0, 1};
        list.Group(offcuts.Item(i).NMater, offcuts.Item(i).NShem).lines.append(line);
    }
    CuttingSettings settings;
    settings.seconds = 0.01;
    const CuttingRequest request = CuttingRequest::Make(list, TSheetList(), offcuts, settings);
    if (CuttingOptimizer::Check(request).isEmpty())
        (void)PlanValidation::Check(CuttingOptimizer::Solve(request), settings);
}

void RecoveryName(const QByteArray &input)
{
    Scratch &scratch = Scratch::Instance();
    (void)scratch.Put(QStringLiteral("1-1-0.name"), input);
    (void)scratch.Put(QStringLiteral("1-1-0.zk3"), QByteArray());
    const auto leftover = RecoveryCopy::TakeLeftover(scratch.Folder());
    // Whatever name was read is kept as it is by the next copy.
    if (leftover && RecoveryCopy::NameFromLine(RecoveryCopy::NameLine(leftover->FileName())) != leftover->FileName())
        std::abort();
}

void LockHolder(const QByteArray &input)
{
    Scratch &scratch = Scratch::Instance();
    (void)scratch.Put(FolderLock::HolderFileName, input);
    const FolderLock lock(scratch.Folder());
    (void)FolderLock::BusyMessage(scratch.Folder(), lock.LockHolder());
}

void SaveNote(const QByteArray &input)
{
    Scratch &scratch = Scratch::Instance();
    static const bool made = QDir(scratch.Folder()).mkpath(QStringLiteral("Saving"));
    if (!made)
        return;
    const QString before = SaveLeftovers::Folder();
    SaveLeftovers::SetFolder(QDir(scratch.Folder()).filePath(QStringLiteral("Saving")));
    (void)scratch.Put(QStringLiteral("Saving/1-1-0.txt"), input);
    (void)scratch.Put(QStringLiteral("plan.csv.AbCdEf"), QByteArray("x"));
    SaveLeftovers::RemoveFor(QDir(scratch.Folder()).filePath(QStringLiteral("plan.csv")));
    SaveLeftovers::SetFolder(before);
}

void CutListFile(const QByteArray &input)
{
    CutList list;
    if (!CutListCsv::Parse(input, &list))
        return;
    CuttingSettings settings;
    settings.seconds = 0.01;
    const CuttingRequest request = CuttingRequest::Make(list, TSheetList(), settings);
    // A few records can ask for millions of pieces; past the limit of the
    // readers that is for the benchmark, not for every input.
    if (list.PieceCount() > kMaxPieces || !CuttingOptimizer::Check(request).isEmpty())
        return;
    (void)PlanValidation::Check(CuttingOptimizer::Solve(request), settings);
}

void CsvImportFile(const QByteArray &input)
{
    const ReferenceDirectories &d = Directories();
    TPanelList order;
    order.MarkUps = &d.MarkUps;
    if (CsvImport::Import(input, d, QStringLiteral("п"), &order).reasons.isEmpty())
        UseOrder(order);
}

const std::vector<Target> &All()
{
    static const std::vector<Target> targets{
        {"order", OrderFile},       {"zak", ZakOrder},        {"rules", RulesFile},        {"mater", MaterFile},
        {"torec", TorecFile},       {"shems", ShemsFile},     {"rsets", RuleDefaultsFile}, {"markups", MarkUpsFile},
        {"furn", FurnFile},         {"paz", GrooveFile},      {"links", LinkMapFile},      {"names", NameListFile},
        {"box", BoxFile},           {"ini", WindowState},     {"numbers", Numbers},        {"fields", Fields},
        {"dbf", OptimizerTable},    {"convert", ImportTable}, {"sheets", SheetsFile},      {"cutlist", CutListFile},
        {"recovery", RecoveryName}, {"lock", LockHolder},     {"notes", SaveNote},         {"csvimport", CsvImportFile},
        {"offcuts", OffcutsFile},
    };
    return targets;
}

} // namespace FuzzTargets
