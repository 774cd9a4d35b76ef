#include "CsvImport.h"

#include "CsvExport.h"
#include "core/base/CsvTable.h"
#include "core/base/StoredText.h"
#include "core/base/TextFields.h"
#include "core/directories/ReferenceDirectories.h"
#include "core/model/PanelEditing.h"
#include "core/model/TPanelList.h"

#include <QHash>
#include <QSet>

namespace CsvImport {

namespace {

// Sizes as the panels tab takes them.
constexpr int kMaxSize = 1'000'000;
// A list saved wrongly fails on every row: the first reasons say enough.
constexpr qsizetype kListed = 100;

const QString kLength = QStringLiteral("Длина, мм");
const QString kWidth = QStringLiteral("Ширина, мм");
const QString kCount = QStringLiteral("Количество");
const QString kName = QStringLiteral("Название");
const QString kBox = QStringLiteral("Короб");
const QString kType = QStringLiteral("Материал");
const QString kColour = QStringLiteral("Цвет");
const QString kGroove = QStringLiteral("Паз");
const QString kCutting = QStringLiteral("В раскрой");
const QString kBoxRule = QStringLiteral("Тип короба");
const QString kBoxCount = QStringLiteral("Коробов");
const QString kDescription = QStringLiteral("Описание");
const QString kBoxDescription = QStringLiteral("Описание короба");

QString EdgeColumn(int side)
{
    return QStringLiteral("Торцовка %1").arg(side);
}

bool Same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The rows of one list, read against the reference folder.
class Rows
{
public:
    Rows(const CsvTable &table, const ReferenceDirectories &directories)
        : m_table(table)
        , m_directories(directories)
    {
    }

    // The panel of the row; its reasons, each with the line, when refused.
    TMyPanel Read(const QStringList &row, int line)
    {
        m_row = &row;
        m_line = line;
        TMyPanel panel;
        panel.Name = Field(kName);
        panel.KName = Field(kBox);
        Whole(kLength, 1, kMaxSize, &panel.Length);
        Whole(kWidth, 1, kMaxSize, &panel.Width);
        Whole(kCount, 1, PanelEditing::MaxKol, &panel.Kol);
        panel.Mater = Material();
        const TMyTorec **edges[] = {&panel.Torec1, &panel.Torec2, &panel.Torec3, &panel.Torec4};
        for (int side = 0; side < 4; ++side)
            *edges[side] = Edge(EdgeColumn(side + 1));
        panel.Slot = Groove();
        if (!CsvTable::ReadYesNo(Field(kCutting), &panel.Cutting))
            Refuse(CsvTable::NotYesNo(kCutting, Field(kCutting)));
        panel.Description = Field(kDescription);
        if (!panel.KName.isEmpty()) {
            panel.KType = Field(kBoxRule);
            panel.KDescription = Field(kBoxDescription);
            panel.KKol = 1;
            if (m_table.Has(kBoxCount))
                Whole(kBoxCount, 1, PanelEditing::MaxKol, &panel.KKol);
        }
        panel.Shem = Scheme(panel.Mater);
        Storable(panel);
        return panel;
    }

    const QStringList &Reasons() const { return m_reasons; }
    // The reasons past those listed, counted.
    int More() const { return m_more; }
    // Every reason given so far, listed or not.
    int Count() const { return m_count; }

    void Refuse(int line, const QString &reason)
    {
        ++m_count;
        if (m_reasons.size() < kListed)
            m_reasons.append(QStringLiteral("строка %1: %2").arg(line).arg(reason));
        else
            ++m_more;
    }

private:
    QString Field(const QString &column) const { return m_table.Field(*m_row, column); }

    void Refuse(const QString &reason) { Refuse(m_line, reason); }

    // A text the order file cannot carry would come back as another panel
    // or box when the order is opened: refused as the window refuses it.
    void Storable(const TMyPanel &panel)
    {
        QStringList reasons = StoredText::Reasons(QStringLiteral("Название панели"), panel.Name, {}, true)
                              + StoredText::Reasons(QStringLiteral("Описание панели"), panel.Description, {}, true);
        if (!panel.KName.isEmpty()) {
            // The order file splits a panel's opening line at its first ":".
            reasons += StoredText::Reasons(QStringLiteral("Название короба"), panel.KName, QStringLiteral(":"), true);
            reasons += StoredText::Reasons(QStringLiteral("Описание короба"), panel.KDescription, {}, true);
            reasons += StoredText::Reasons(QStringLiteral("Название правила"), panel.KType, {}, true);
        }
        for (const QString &reason : reasons)
            Refuse(reason);
    }

    void Whole(const QString &column, int low, int high, int *value)
    {
        if (!CsvTable::ReadWhole(Field(column), low, high, value))
            Refuse(CsvTable::NotWhole(column, Field(column), low, high));
    }

    // The same letters first: a catalogue may hold two colours that differ
    // only in case.
    const TMyMater *Material()
    {
        const QString type = Field(kType);
        const QString colour = Field(kColour);
        const TMaterList &maters = m_directories.Maters;
        if (const TMyMater *exact = maters.FindMaterial(type + u'|' + colour))
            return exact;
        for (int i = 0; i < maters.Count(); ++i) {
            if (Same(maters.Item(i).NMater, type) && Same(maters.Item(i).NShem, colour))
                return &maters.Item(i);
        }
        if (type.isEmpty()) {
            Refuse(QStringLiteral("не указан материал («%1»)").arg(kType));
            return nullptr;
        }
        const QString name = colour.isEmpty() ? type : type + u' ' + colour;
        Refuse(QStringLiteral("нет материала «%1»").arg(name));
        return nullptr;
    }

    // An empty cell is the banding "Нет", as a panel without one has.
    const TMyTorec *Edge(const QString &column)
    {
        const QString text = Field(column);
        const QString name = text.isEmpty() ? QStringLiteral("Нет") : text;
        const TTorecList &torecs = m_directories.Torecs;
        for (int i = 0; i < torecs.Count(); ++i) {
            if (CsvExport::EdgeName(&torecs.Item(i)) == name)
                return &torecs.Item(i);
        }
        for (int i = 0; i < torecs.Count(); ++i) {
            if (Same(CsvExport::EdgeName(&torecs.Item(i)), name))
                return &torecs.Item(i);
        }
        Refuse(QStringLiteral("нет торцовки «%1» («%2»)").arg(name, column));
        return nullptr;
    }

    int Groove()
    {
        const QString text = Field(kGroove);
        if (text.isEmpty())
            return 0;
        for (int slot = 0; slot < 3; ++slot) {
            if (Same(CsvExport::GrooveName(slot), text))
                return slot;
        }
        Refuse(QStringLiteral("нет паза «%1» (пазы: «Нет», «По длине», «По ширине»)").arg(text));
        return 0;
    }

    // The first colour scheme giving the material's type its colour; the
    // first scheme when none does, as the panel's material is its own.
    QString Scheme(const TMyMater *mater) const
    {
        const TShemList &shems = m_directories.Shems;
        for (int i = 0; mater && i < shems.Count(); ++i) {
            if (shems.SchemeColour(shems.Item(i).Name, mater->NMater) == mater->NShem)
                return shems.Item(i).Name;
        }
        return shems.Count() > 0 ? shems.Item(0).Name : QString();
    }

    const CsvTable &m_table;
    const ReferenceDirectories &m_directories;
    const QStringList *m_row = nullptr;
    int m_line = 0;
    QStringList m_reasons;
    int m_more = 0;
    int m_count = 0;
};

// Every panel of a box repeats its rule, count and description: those of
// the box's first row.
struct BoxRow
{
    QString rule;
    int count = 1;
    int line = 0;
};

// A row of a box that says another rule or count than the box's first
// row taken: one of them is wrong, and the box's markups follow its count.
// A row without a rule takes the box's.
QString BoxClash(const TMyPanel &panel, const QHash<QString, BoxRow> &firstRows)
{
    const auto first = panel.KName.isEmpty() ? firstRows.constEnd() : firstRows.constFind(panel.KName);
    if (first == firstRows.constEnd())
        return {};
    if ((panel.KType.isEmpty() || first->rule.isEmpty() || panel.KType == first->rule) && panel.KKol == first->count)
        return {};
    return QStringLiteral("короб «%1»: «%2» или «%3» не те, что в его строке %4")
        .arg(panel.KName, kBoxRule, kBoxCount)
        .arg(first->line);
}

void JoinBoxes(std::vector<TMyPanel> *panels)
{
    // The box's rule: the first its rows give.
    QHash<QString, QString> rules;
    for (const TMyPanel &panel : *panels) {
        if (!panel.KName.isEmpty() && !panel.KType.isEmpty() && !rules.contains(panel.KName))
            rules.insert(panel.KName, panel.KType);
    }
    QHash<QString, const TMyPanel *> first;
    for (TMyPanel &panel : *panels) {
        if (panel.KName.isEmpty())
            continue;
        const TMyPanel *box = first.value(panel.KName);
        if (!box) {
            panel.KType = rules.value(panel.KName);
            first.insert(panel.KName, &panel);
            continue;
        }
        panel.KType = rules.value(panel.KName);
        panel.KKol = box->KKol;
        panel.KDescription = box->KDescription;
        panel.Shem = box->Shem;
    }
}

// Panels without a name take the next default names, past those of the
// order's loose panels and of the list's.
void Name(std::vector<TMyPanel> *panels, const QString &prefix, const TPanelList &order)
{
    NextNames next(prefix);
    for (int i = 0; i < order.Count(); ++i) {
        if (order.Item(i).KName.isEmpty())
            next.Add(order.Item(i).Name);
    }
    for (const TMyPanel &panel : *panels) {
        if (panel.KName.isEmpty())
            next.Add(panel.Name);
    }
    for (TMyPanel &panel : *panels) {
        if (panel.Name.isEmpty()) {
            panel.Name = next.Next();
            next.Add(panel.Name);
        }
    }
}

} // namespace

const QStringList &Required()
{
    static const QStringList columns{kLength, kWidth, kCount};
    return columns;
}

const QStringList &Optional()
{
    static const QStringList columns{kName,         kBox,          kType,         kColour,        EdgeColumn(1),
                                     EdgeColumn(2), EdgeColumn(3), EdgeColumn(4), kGroove,        kCutting,
                                     kDescription,  kBoxRule,      kBoxCount,     kBoxDescription};
    return columns;
}

Reading Read(const QByteArray &bytes, const ReferenceDirectories &directories, const QString &panelPrefix,
             const TPanelList &order, const Columns &columns)
{
    Reading reading;
    CsvTable table;
    const Status opened = table.Open(bytes, Required(), columns);
    reading.header = table.Header();
    for (const QString &column : Required()) {
        if (!reading.header.isEmpty() && !table.Has(column))
            reading.missing.append(column);
    }
    if (!opened) {
        reading.faults.append(opened.Text());
        return reading;
    }
    const QStringList names = order.BoxNames();
    const QSet<QString> boxes(names.begin(), names.end());
    Rows rows(table, directories);
    QStringList row;
    Status error;
    // Each box's first row: its rule and count hold for the box.
    QHash<QString, BoxRow> firstRows;
    while (table.Next(&row, &error)) {
        const int before = rows.Count();
        TMyPanel panel = rows.Read(row, table.Number());
        if (!panel.KName.isEmpty() && boxes.contains(panel.KName))
            rows.Refuse(table.Number(), QStringLiteral("короб «%1» уже есть в заказе").arg(panel.KName));
        if (const QString clash = BoxClash(panel, firstRows); !clash.isEmpty())
            rows.Refuse(table.Number(), clash);
        if (rows.Count() == before) {
            if (!panel.KName.isEmpty() && !firstRows.contains(panel.KName))
                firstRows.insert(panel.KName, BoxRow{panel.KType, panel.KKol, table.Number()});
            reading.panels.push_back(panel);
        }
    }
    reading.refused = rows.Reasons();
    if (rows.More() > 0)
        reading.refused.append(QStringLiteral("и еще ошибок: %1").arg(rows.More()));
    if (!error)
        reading.faults.append(error.Text());
    if (reading.panels.empty() && reading.refused.isEmpty() && reading.faults.isEmpty())
        reading.faults.append(QStringLiteral("в файле нет ни одной панели"));
    JoinBoxes(&reading.panels);
    Name(&reading.panels, panelPrefix, order);
    return reading;
}

Reading ReadFile(const QString &path, const ReferenceDirectories &directories, const QString &panelPrefix,
                 const TPanelList &order)
{
    QByteArray bytes;
    Reading reading;
    reading.status = CsvTable::ReadFile(path, &bytes);
    if (!reading.status)
        return reading;
    return Read(bytes, directories, panelPrefix, order);
}

namespace {

Result AllOrNone(const Reading &reading, TPanelList *order)
{
    Result result;
    result.status = reading.status;
    result.reasons = reading.refused + reading.faults;
    if (!result.status || !result.reasons.isEmpty())
        return result;
    for (const TMyPanel &panel : reading.panels)
        order->Add(panel);
    result.added = static_cast<int>(reading.panels.size());
    return result;
}

} // namespace

Result Import(const QByteArray &bytes, const ReferenceDirectories &directories, const QString &panelPrefix,
              TPanelList *order, const Columns &columns)
{
    return AllOrNone(Read(bytes, directories, panelPrefix, *order, columns), order);
}

Result ImportFile(const QString &path, const ReferenceDirectories &directories, const QString &panelPrefix,
                  TPanelList *order)
{
    return AllOrNone(ReadFile(path, directories, panelPrefix, *order), order);
}

} // namespace CsvImport
