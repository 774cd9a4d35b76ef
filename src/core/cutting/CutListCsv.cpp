#include "CutListCsv.h"

#include "core/base/CsvTable.h"

#include <algorithm>

namespace CutListCsv {

namespace {

// Sizes and counts beyond these are no workshop's and would only overflow.
constexpr int kMaxSize = 1'000'000;
constexpr int kMaxCount = 1'000'000;

const QString kLength = QStringLiteral("Длина, мм");
const QString kWidth = QStringLiteral("Ширина, мм");
const QString kCount = QStringLiteral("Количество");
const QString kNumbers = QStringLiteral("Номера деталей");
const QString kName = QStringLiteral("Название");
const QString kBox = QStringLiteral("Короб");
const QString kType = QStringLiteral("Материал");
const QString kColour = QStringLiteral("Цвет");
const QString kCutLength = QStringLiteral("Длина раскроя, мм");
const QString kCutWidth = QStringLiteral("Ширина раскроя, мм");
const QString kCutting = QStringLiteral("В раскрой");

// "5–8" (or with a hyphen) or "7": the first number and how many there are.
bool ReadNumbers(const QString &text, qint64 *first, qint64 *count)
{
    QString plain = text.trimmed();
    plain.replace(u'\x2013', u'-');
    const QStringList parts = plain.split(u'-');
    bool ok = false;
    const qint64 from = parts.value(0).trimmed().toLongLong(&ok);
    if (!ok || from <= 0 || parts.size() > 2)
        return false;
    const qint64 to = parts.size() == 2 ? parts.at(1).trimmed().toLongLong(&ok) : from;
    if (!ok || to < from)
        return false;
    *first = from;
    *count = to - from + 1;
    return true;
}

// The size of a row: the cut size when the list has it, else the finished one.
bool ReadSize(const CsvTable &columns, const QStringList &row, const QString &cutColumn, const QString &column,
              int *size, QString *error)
{
    const QString cut = columns.Field(row, cutColumn);
    const QString &used = cut.isEmpty() ? column : cutColumn;
    const QString text = cut.isEmpty() ? columns.Field(row, column) : cut;
    if (CsvTable::ReadWhole(text, 1, kMaxSize, size))
        return true;
    *error = CsvTable::NotWhole(used, text, 1, kMaxSize);
    return false;
}

QString ReadRow(const CsvTable &columns, const QStringList &row, int number, CutList *list)
{
    bool cutting = true;
    if (!CsvTable::ReadYesNo(columns.Field(row, kCutting), &cutting))
        return CsvTable::NotYesNo(kCutting, columns.Field(row, kCutting));
    if (!cutting)
        return {};
    CutLine line;
    line.row = number;
    // Named as the order's pieces are, with their box.
    const QString box = columns.Field(row, kBox);
    line.name = box.isEmpty() ? columns.Field(row, kName) : columns.Field(row, kName) + u'/' + box;
    QString error;
    if (!ReadSize(columns, row, kCutLength, kLength, &line.length, &error)
        || !ReadSize(columns, row, kCutWidth, kWidth, &line.width, &error))
        return error;
    if (!CsvTable::ReadWhole(columns.Field(row, kCount), 0, kMaxCount, &line.count))
        return CsvTable::NotWhole(kCount, columns.Field(row, kCount), 0, kMaxCount);
    // The user's numbers stay as they are: one per piece, or the copies of
    // one number ("1" for three pieces gives 1/1, 1/2, 1/3).
    qint64 first = 0;
    qint64 count = 0;
    const QString numbers = columns.Field(row, kNumbers);
    if (ReadNumbers(numbers, &first, &count) && count == line.count)
        line.firstNumber = first;
    else
        line.label = numbers;
    if (line.count > 0)
        list->Group(columns.Field(row, kType), columns.Field(row, kColour), Qt::CaseInsensitive).lines.append(line);
    return {};
}

// The piece numbers two rows both give, which the saw's labels would mix up.
class SharedNumbers
{
public:
    explicit SharedNumbers(const CutList &list)
    {
        for (const CutGroup &group : list.groups) {
            for (const CutLine &line : group.lines)
                Add(line);
        }
        Copies();
        Sweep();
    }

    // Empty, or one warning naming them.
    QString Warning() const
    {
        if (m_shared.isEmpty())
            return {};
        constexpr qsizetype kNamed = 10;
        QString text = QStringLiteral("одни и те же номера деталей в разных строках: ")
                       + m_shared.mid(0, kNamed).join(QStringLiteral(", "));
        if (m_shared.size() > kNamed)
            text += QStringLiteral(" и еще %1").arg(m_shared.size() - kNamed);
        return text;
    }

private:
    struct Range
    {
        qint64 from;
        qint64 to;
        int row;
    };

    void Add(const CutLine &line)
    {
        if (line.firstNumber > 0 || (line.label.isEmpty() && line.count == 1)) {
            const qint64 from = line.firstNumber > 0 ? line.firstNumber : line.row;
            m_ranges.push_back(Range{from, from + line.count - 1, line.row});
        } else if (line.count == 1) {
            if (m_single.contains(line.label))
                Shared(line.label, m_single.value(line.label), line.row);
            else
                m_single.insert(line.label, line.row);
            m_singles.push_back(&line);
        } else {
            const QString stem = line.label.isEmpty() ? QString::number(line.row) : line.label;
            if (m_stems.contains(stem))
                Shared(line.Numbers(), m_stems.value(stem).first, line.row);
            else
                m_stems.insert(stem, {line.row, line.count});
        }
    }

    // "4/2" given as one piece's number is the second copy of a line numbered "4".
    void Copies()
    {
        for (const CutLine *line : m_singles) {
            const qsizetype slash = line->label.lastIndexOf(u'/');
            const auto stem = m_stems.constFind(line->label.left(slash));
            bool ok = false;
            const int copy = line->label.mid(slash + 1).toInt(&ok);
            if (slash > 0 && ok && stem != m_stems.cend() && copy >= 1 && copy <= stem->second)
                Shared(line->label, stem->first, line->row);
        }
    }

    // Numbers one per piece overlap when a range begins before another ends.
    void Sweep()
    {
        std::stable_sort(m_ranges.begin(), m_ranges.end(),
                         [](const Range &a, const Range &b) { return a.from < b.from; });
        const Range *reach = nullptr;
        for (const Range &range : m_ranges) {
            if (reach && range.from <= reach->to) {
                const qint64 to = std::min(range.to, reach->to);
                Shared(range.from == to ? QString::number(to)
                                        : QString::number(range.from) + u'\x2013' + QString::number(to),
                       reach->row, range.row);
            }
            if (!reach || range.to > reach->to)
                reach = &range;
        }
    }

    void Shared(const QString &numbers, int a, int b)
    {
        m_shared.append(QStringLiteral("«%1» (строки %2 и %3)").arg(numbers).arg(std::min(a, b)).arg(std::max(a, b)));
    }

    std::vector<Range> m_ranges;
    QHash<QString, int> m_single; // a piece's own name, to its row
    std::vector<const CutLine *> m_singles;
    QHash<QString, std::pair<int, int>> m_stems; // "4" of 4/1, 4/2…, to its row and copies
    QStringList m_shared;
};

} // namespace

Status Parse(const QByteArray &bytes, CutList *list)
{
    CsvTable table;
    const Status opened = table.Open(bytes, {kLength, kWidth, kCount});
    if (!opened)
        return opened;
    CutList read;
    QStringList row;
    Status error;
    while (table.Next(&row, &error)) {
        const QString wrong = ReadRow(table, row, table.Number(), &read);
        if (!wrong.isEmpty())
            return Status::Error(wrong, table.Number());
    }
    if (!error)
        return error;
    const QString shared = SharedNumbers(read).Warning();
    if (!shared.isEmpty())
        read.warnings.append(shared);
    *list = std::move(read);
    return Status::Ok();
}

Status Read(const QString &path, CutList *list)
{
    QByteArray bytes;
    const Status read = CsvTable::ReadFile(path, &bytes);
    if (!read)
        return read;
    return Parse(bytes, list);
}

} // namespace CutListCsv
