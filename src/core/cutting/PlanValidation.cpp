#include "PlanValidation.h"

#include "core/base/Plural.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace PlanValidation {

namespace {

struct Box
{
    int x0;
    int y0;
    int x1;
    int y1;
};

class SheetCheck
{
public:
    SheetCheck(const MaterialPlan &plan, const PlanSheet &sheet, int number, const CuttingSettings &settings,
               QStringList *problems)
        : m_plan(plan)
        , m_sheet(sheet)
        , m_number(number)
        , m_settings(settings)
        , m_problems(problems)
    {
    }

    void Run()
    {
        const int t = Trim();
        bool inside = true;
        for (const PlacedPiece &p : m_sheet.pieces) {
            if (p.x < t || p.y < t || p.x + p.length > m_sheet.length - t || p.y + p.width > m_sheet.width - t) {
                Problem(QStringLiteral("деталь %1 выходит за лист за вычетом обрезки кромок").arg(Name(p)));
                inside = false;
            }
        }
        if (!inside || !NoOverlap())
            return;
        std::vector<int> all(static_cast<size_t>(m_sheet.pieces.size()));
        for (size_t i = 0; i < all.size(); ++i)
            all[i] = static_cast<int>(i);
        const Box trimmed{t, t, m_sheet.length - t, m_sheet.width - t};
        if (!Plate(trimmed, all, 1))
            Problem(QStringLiteral("лист не разрезается сквозными резами в %1 стадии и одну обрезку детали")
                        .arg(m_settings.stages));
    }

private:
    // A sheet of no stock is named by the stock check; it is held to the trim.
    int Trim() const
    {
        const bool known = m_sheet.stock >= 0 && m_sheet.stock < m_plan.job.sheets.size();
        return known ? m_plan.job.sheets.at(m_sheet.stock).EdgeTrim(m_settings.trim) : m_settings.trim;
    }

    QString Name(const PlacedPiece &p) const { return m_plan.job.group.lines.at(p.line).Number(p.copy); }

    void Problem(const QString &text)
    {
        m_problems->append(QStringLiteral("«%1», лист %2: %3").arg(m_plan.job.group.Name()).arg(m_number).arg(text));
    }

    bool NoOverlap()
    {
        std::vector<int> order(static_cast<size_t>(m_sheet.pieces.size()));
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<int>(i);
        const auto &pieces = m_sheet.pieces;
        std::sort(order.begin(), order.end(), [&](int a, int b) { return pieces.at(a).x < pieces.at(b).x; });
        for (size_t i = 0; i < order.size(); ++i) {
            const PlacedPiece &a = pieces.at(order[i]);
            for (size_t j = i + 1; j < order.size() && pieces.at(order[j]).x < a.x + a.length; ++j) {
                const PlacedPiece &b = pieces.at(order[j]);
                if (b.y < a.y + a.width && a.y < b.y + b.width) {
                    Problem(QStringLiteral("детали %1 и %2 лежат одна на другой").arg(Name(a), Name(b)));
                    return false;
                }
            }
        }
        return true;
    }

    // A part of the sheet holding `items`, to be cut at `stage`: cuts of odd
    // stages run along the sheet's length. Its pieces fall into groups that
    // the saw can part by cuts of this direction (a gap of at least a kerf
    // between them), and each group is then a part for the next stage. The
    // stage after the last may only trim one piece, from one side.
    bool Plate(const Box &box, std::vector<int> items, int stage) const
    {
        if (items.empty())
            return true;
        const int stages = m_settings.stages;
        if (stage > stages + 1)
            return false;
        const bool along = stage % 2 == 1;
        const auto &pieces = m_sheet.pieces;
        auto low = [&](int i) { return along ? pieces.at(i).y : pieces.at(i).x; };
        auto high = [&](int i) {
            return along ? pieces.at(i).y + pieces.at(i).width : pieces.at(i).x + pieces.at(i).length;
        };
        if (stage == stages + 1) {
            if (items.size() != 1)
                return false;
            const PlacedPiece &p = pieces.at(items.front());
            const bool fillsAcross =
                along ? p.x == box.x0 && p.x + p.length == box.x1 : p.y == box.y0 && p.y + p.width == box.y1;
            const int from = along ? box.y0 : box.x0;
            const int to = along ? box.y1 : box.x1;
            return fillsAcross && (low(items.front()) == from || high(items.front()) == to);
        }
        std::sort(items.begin(), items.end(), [&](int a, int b) { return low(a) < low(b); });
        size_t begin = 0;
        int end = high(items.front());
        for (size_t i = 1; i <= items.size(); ++i) {
            if (i < items.size() && low(items[i]) < end + m_settings.kerf) {
                end = std::max(end, high(items[i]));
                continue;
            }
            const std::vector<int> group(items.begin() + static_cast<long>(begin),
                                         items.begin() + static_cast<long>(i));
            const int from = low(group.front());
            const Box part = along ? Box{box.x0, from, box.x1, end} : Box{from, box.y0, end, box.y1};
            if (!Plate(part, group, stage + 1))
                return false;
            if (i < items.size()) {
                begin = i;
                end = high(items[i]);
            }
        }
        return true;
    }

    const MaterialPlan &m_plan;
    const PlanSheet &m_sheet;
    int m_number;
    const CuttingSettings &m_settings;
    QStringList *m_problems;
};

void CheckPieces(const MaterialPlan &plan, QStringList *problems)
{
    const QList<CutLine> &lines = plan.job.group.lines;
    std::vector<qsizetype> first(static_cast<size_t>(lines.size()) + 1, 0);
    for (qsizetype l = 0; l < lines.size(); ++l)
        first[static_cast<size_t>(l) + 1] = first[static_cast<size_t>(l)] + std::max(0, lines.at(l).count);
    std::vector<int> placed(static_cast<size_t>(first.back()), 0);
    const QString material = plan.job.group.Name();
    for (int s = 0; s < plan.sheets.size(); ++s) {
        const PlanSheet &sheet = plan.sheets.at(s);
        const bool turns =
            sheet.stock >= 0 && sheet.stock < plan.job.sheets.size() && !plan.job.sheets.at(sheet.stock).texture;
        for (const PlacedPiece &p : sheet.pieces) {
            if (p.line < 0 || p.line >= lines.size() || p.copy < 0 || p.copy >= lines.at(p.line).count) {
                problems->append(QStringLiteral("«%1», лист %2: деталь не из списка").arg(material).arg(s + 1));
                continue;
            }
            const CutLine &line = lines.at(p.line);
            ++placed[static_cast<size_t>(first[static_cast<size_t>(p.line)] + p.copy)];
            const bool asIs = !p.turned && p.length == line.length && p.width == line.width;
            const bool turned =
                p.turned && p.length == line.width && p.width == line.length && line.length != line.width;
            if (!asIs && !turned)
                problems->append(QStringLiteral("«%1», лист %2: деталь %3 лежит не своим размером")
                                     .arg(material)
                                     .arg(s + 1)
                                     .arg(line.Number(p.copy)));
            else if (turned && !turns)
                problems->append(QStringLiteral("«%1», лист %2: деталь %3 повернута, а текстура листа не позволяет")
                                     .arg(material)
                                     .arg(s + 1)
                                     .arg(line.Number(p.copy)));
        }
    }
    for (qsizetype l = 0; l < lines.size(); ++l) {
        for (int c = 0; c < lines.at(l).count; ++c) {
            const int times = placed[static_cast<size_t>(first[static_cast<size_t>(l)] + c)];
            if (times != 1)
                problems->append(QStringLiteral("«%1»: деталь %2 уложена %3 вместо одного")
                                     .arg(material, lines.at(l).Number(c),
                                          Plural::Count(times, QStringLiteral("раз"), QStringLiteral("раза"),
                                                        QStringLiteral("раз"))));
        }
    }
}

void CheckStock(const MaterialPlan &plan, QStringList *problems)
{
    std::vector<int> used(static_cast<size_t>(plan.job.sheets.size()), 0);
    for (int s = 0; s < plan.sheets.size(); ++s) {
        const PlanSheet &sheet = plan.sheets.at(s);
        if (sheet.stock < 0 || sheet.stock >= plan.job.sheets.size()
            || sheet.length != plan.job.sheets.at(sheet.stock).length
            || sheet.width != plan.job.sheets.at(sheet.stock).width) {
            problems->append(QStringLiteral("«%1», лист %2: такого листа нет").arg(plan.job.group.Name()).arg(s + 1));
            continue;
        }
        ++used[static_cast<size_t>(sheet.stock)];
    }
    for (qsizetype i = 0; i < plan.job.sheets.size(); ++i) {
        const SheetStock &stock = plan.job.sheets.at(i);
        if (stock.count > 0 && used[static_cast<size_t>(i)] > stock.count)
            problems->append(QStringLiteral("«%1»: листов %2 × %3 взято %4, а на складе %5")
                                 .arg(plan.job.group.Name())
                                 .arg(stock.length)
                                 .arg(stock.width)
                                 .arg(used[static_cast<size_t>(i)])
                                 .arg(stock.count));
    }
}

// A stock that several materials draw on holds for all of them together;
// the first material to draw on it saw the whole of it.
void CheckSharedStock(const CuttingPlan &plan, QStringList *problems)
{
    QHash<int, int> held;
    QHash<int, int> used;
    QHash<int, QString> size;
    for (const MaterialPlan &material : plan.materials) {
        for (const SheetStock &stock : material.job.sheets) {
            if (stock.pool >= 0 && !held.contains(stock.pool)) {
                held.insert(stock.pool, stock.count);
                size.insert(stock.pool, QStringLiteral("%1 × %2").arg(stock.length).arg(stock.width));
            }
        }
        for (const PlanSheet &sheet : material.sheets) {
            if (sheet.stock >= 0 && sheet.stock < material.job.sheets.size()
                && material.job.sheets.at(sheet.stock).pool >= 0)
                ++used[material.job.sheets.at(sheet.stock).pool];
        }
    }
    for (auto it = used.cbegin(); it != used.cend(); ++it) {
        if (it.value() > held.value(it.key()))
            problems->append(QStringLiteral("листов %1 на все цвета взято %2, а на складе %3")
                                 .arg(size.value(it.key()))
                                 .arg(it.value())
                                 .arg(held.value(it.key())));
    }
}

} // namespace

QStringList Check(const MaterialPlan &plan, const CuttingSettings &settings)
{
    QStringList problems;
    if (!plan.problems.isEmpty()) {
        if (!plan.sheets.isEmpty())
            problems.append(
                QStringLiteral("«%1»: раскрой есть, хотя материал не раскраивается").arg(plan.job.group.Name()));
        return problems;
    }
    CheckPieces(plan, &problems);
    CheckStock(plan, &problems);
    for (int s = 0; s < plan.sheets.size(); ++s)
        SheetCheck(plan, plan.sheets.at(s), s + 1, settings, &problems).Run();
    return problems;
}

QStringList Check(const CuttingPlan &plan, const CuttingSettings &settings)
{
    QStringList problems;
    for (const MaterialPlan &material : plan.materials)
        problems += Check(material, settings);
    CheckSharedStock(plan, &problems);
    return problems;
}

} // namespace PlanValidation
