#include "FuzzTargets.h"

#include "app/Settings.h"
#include "costing/Costing.h"
#include "directories/NameList.h"
#include "directories/ReferenceDirectories.h"
#include "interchange/ConvertTable.h"
#include "interchange/OptimizerTables.h"
#include "interchange/ZakImport.h"
#include "model/NumberText.h"
#include "model/OrderFile.h"
#include "model/TPanelList.h"
#include "model/TextFields.h"
#include "model/TextFile.h"
#include "reports/ReportRows.h"
#include "rules/BoxDescriptions.h"
#include "rules/BoxUnfolding.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

namespace FuzzTargets {

namespace {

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
    (void)Costing::ShowTotals(order, Directories().Paz.Price, 2);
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

void DirectoryFile(const QByteArray &input)
{
    if (input.isEmpty())
        return;
    static ReferenceDirectories d;
    const QByteArray text = input.mid(1);
    Scratch &scratch = Scratch::Instance();
    switch (quint8(input.at(0)) % 10) {
    case 0: (void)d.Maters.Load(scratch.Put(ReferenceDirectories::MaterFile, text)); break;
    case 1: (void)d.Torecs.Load(scratch.Put(ReferenceDirectories::TorecFile, text)); break;
    case 2: (void)d.Shems.Load(scratch.Put(ReferenceDirectories::ShemsFile, text)); break;
    case 3: (void)d.RuleDefaults.Load(scratch.Put(ReferenceDirectories::RuleDefaultsFile, text)); break;
    case 4: (void)d.MarkUps.Load(scratch.Put(ReferenceDirectories::MarkUpsFile, text)); break;
    case 5: (void)d.Furn.Load(scratch.Put(ReferenceDirectories::FurnFile, text)); break;
    case 6: (void)d.Paz.Load(scratch.Put(ReferenceDirectories::GrooveFile, text)); break;
    case 7: (void)d.Links.Load(scratch.Put(ReferenceDirectories::LinkMapFile, text)); break;
    default: (void)NameList::Load(scratch.Put(ReferenceDirectories::ColoursFile, text), &d.Colours); break;
    }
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
    (void)DescriptionSettings::Load(settings);
    (void)settings.IntValue(SettingKeys::Decimals);
    (void)settings.BoolValue(SettingKeys::SettPodst);
    settings.SetValue(SettingKeys::Decimals, 3);
    (void)settings.Value(SettingKeys::ReferenceFolderText);
}

void NumbersAndFields(const QByteArray &input)
{
    if (input.isEmpty())
        return;
    const QString text = TextFile::Decode(input.mid(1));
    const QChar separators[] = {u'|', u'`', u'~', u'/', u' '};
    const QChar separator = separators[quint8(input.at(0)) % 5];
    const int n = quint8(input.at(0)) % 13 - 1;
    double d = 0;
    if (NumberText::ToDouble(text, &d))
        (void)Costing::RoundCost(d, quint8(input.at(0)) % 10 + 1);
    int i = 0;
    (void)NumberText::ToInt(text, &i);
    (void)Costing::RoundCostText(text, quint8(input.at(0)) % 10 + 1);
    (void)FieldCount(text, separator);
    (void)GetField(text, n, separator);
    (void)SetField(text, qMax(1, n), separator, QStringLiteral("X"));
    (void)ColonField(text, n);
    (void)KeyValue(text);
    (void)NameBeforeBracket(text);
    (void)FileTitle(text);
    (void)NextName(GetField(text, 1, separator), text.split(separator));
}

void OptimizerTable(const QByteArray &input)
{
    Scratch &scratch = Scratch::Instance();
    (void)scratch.Put(OptimizerTables::TypesFile, input);
    (void)scratch.Put(OptimizerTables::BordersFile, input);
    OptimizerTables tables;
    if (tables.Load(scratch.Folder())) {
        int allowance = 0;
        (void)tables.MaterialCode(QStringLiteral("ЛДСП"));
        (void)tables.EdgeCodeAndAllowance(QStringLiteral("ПВХ"), &allowance);
    }
}

void ImportTable(const QByteArray &input)
{
    // A panel that fits the optimizer's own fields and one that fits no
    // field of a number, so that both the writing and its refusal run.
    static const QList<ConvertRecord> records{
        {QStringLiteral("Боковина/Шкаф-купе"), {2750, 600, 2, 1, 11, 12, 13, 14, 77}},
        {QStringLiteral("Полка"), {2147483647, -2147483647 - 1, 100000, 1, 0, 0, 0, 0, 0}},
    };
    Scratch &scratch = Scratch::Instance();
    (void)scratch.Put(ConvertTable::FileName, input);
    (void)ConvertTable::Write(scratch.Folder(), records.mid(0, 1));
    (void)scratch.Put(ConvertTable::FileName, input);
    (void)ConvertTable::Write(scratch.Folder(), records);
}

const std::vector<Target> &All()
{
    static const std::vector<Target> targets{
        {"order", OrderFile},           {"zak", ZakOrder},
        {"rules", RulesFile},           {"directories", DirectoryFile},
        {"box", BoxFile},               {"ini", WindowState},
        {"fields", NumbersAndFields},   {"dbf", OptimizerTable},
        {"convert", ImportTable},
    };
    return targets;
}

} // namespace FuzzTargets
