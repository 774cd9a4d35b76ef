#include "OrderFile.h"

#include "NumberText.h"
#include "TPanelList.h"
#include "TextFile.h"
#include "directories/TMaterList.h"
#include "directories/TTorecList.h"

#include <string_view>
#include <unordered_map>
#include <vector>

#include <string_view>

namespace OrderFile {

namespace {

QString EdgeKey(const TMyTorec *torec)
{
    return torec ? torec->Key() : QString();
}

void AppendBlock(const TMyPanel &p, QStringList *lines)
{
    const QString tag = p.KName + u':' + p.Name + u'>';
    lines->append(u'<' + tag);
    lines->append(QStringLiteral("Mater=") + (p.Mater ? p.Mater->Key() : QString()));
    lines->append(QStringLiteral("Width=") + QString::number(p.Width));
    lines->append(QStringLiteral("Length=") + QString::number(p.Length));
    lines->append(QStringLiteral("Kol=") + QString::number(p.Kol));
    lines->append(QStringLiteral("KKol=") + QString::number(p.KKol));
    lines->append(QStringLiteral("Torec1=") + EdgeKey(p.Torec1));
    lines->append(QStringLiteral("Torec2=") + EdgeKey(p.Torec2));
    lines->append(QStringLiteral("Torec3=") + EdgeKey(p.Torec3));
    lines->append(QStringLiteral("Torec4=") + EdgeKey(p.Torec4));
    lines->append(QStringLiteral("Description=") + p.Description);
    lines->append(QStringLiteral("KDescription=") + p.KDescription);
    lines->append(QStringLiteral("Slot=") + QString::number(p.Slot));
    lines->append(QStringLiteral("Shem=") + p.Shem);
    lines->append(QStringLiteral("KType=") + p.KType);
    lines->append(p.Cutting ? QStringLiteral("Cutting=True") : QStringLiteral("Cutting=False"));
    lines->append(QStringLiteral("</") + tag);
}

// The first record of each key, as a walk of the list would find it. Keys
// are looked up straight from the line's text, without copying it.
template <typename Record>
class KeyIndex
{
public:
    template <typename List>
    explicit KeyIndex(const List &list)
    {
        m_keys.reserve(size_t(list.Count()));
        m_index.reserve(size_t(list.Count()));
        for (int i = 0; i < list.Count(); ++i) {
            m_keys.push_back(list.Item(i).Key());
            m_index.try_emplace(View(m_keys.back()), &list.Item(i));
        }
    }

    const Record *Find(QStringView key) const
    {
        const auto it = m_index.find(std::u16string_view(key.utf16(), size_t(key.size())));
        return it == m_index.end() ? nullptr : it->second;
    }

private:
    static std::u16string_view View(const QString &text)
    {
        return std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size()));
    }

    std::vector<QString> m_keys; // the texts the index points into
    std::unordered_map<std::u16string_view, const Record *> m_index;
};

enum class Key { Mater, Width, Length, Kol, KKol, Torec1, Torec2, Torec3, Torec4, Description, KDescription, KType,
                 Slot, Shem, Cutting, None };

// Keys are tried in this order, and a key must open its line: "kol" does not
// match "KKol=", nor "description" "KDescription=". Letter case is ignored.
Key KeyOf(QStringView line)
{
    static const std::pair<std::string_view, Key> keys[] = {
        {"mater", Key::Mater},   {"width", Key::Width},   {"length", Key::Length},
        {"kol", Key::Kol},       {"kkol", Key::KKol},     {"torec1", Key::Torec1},
        {"torec2", Key::Torec2}, {"torec3", Key::Torec3}, {"torec4", Key::Torec4},
        {"description", Key::Description},                {"kdescription", Key::KDescription},
        {"ktype", Key::KType},   {"slot", Key::Slot},     {"shem", Key::Shem},
        {"cutting", Key::Cutting},
    };
    // The line's start in lower case; keys are ASCII, so other letters end it.
    char start[12];
    size_t size = 0;
    for (; size < sizeof start && size < size_t(line.size()); ++size) {
        const char16_t c = line[qsizetype(size)].unicode();
        if (c >= 128)
            break;
        start[size] = char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
    const std::string_view lower(start, size);
    for (const auto &[name, key] : keys) {
        if (lower.substr(0, name.size()) == name)
            return key;
    }
    return Key::None;
}

// "<box:name>": holds "<" and ">" but not "</".
bool IsOpeningLine(QStringView line)
{
    bool open = false;
    bool close = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'<') {
            if (i + 1 < line.size() && line[i + 1] == u'/')
                return false;
            open = true;
        } else if (c == u'>') {
            close = true;
        }
    }
    return open && close;
}

class Parser
{
public:
    Parser(const TMaterList &maters, const TTorecList &torecs, TPanelList *order)
        : m_maters(maters)
        , m_torecs(torecs)
        , m_order(order)
    {
    }

    // The reason the line cannot be read, or empty text.
    QString Line(QStringView line)
    {
        if (IsOpeningLine(line)) {
            OpenPanel(line);
            return {};
        }
        if (line.startsWith(QLatin1StringView("</")))
            return {};
        if (!m_panel)
            return QStringLiteral("«%1» стоит до первой панели").arg(line);
        const Key key = KeyOf(line);
        if (key == Key::None)
            return {};
        const qsizetype eq = line.indexOf(u'=');
        return Store(key, eq < 0 ? QStringView() : line.mid(eq + 1));
    }

private:
    void OpenPanel(QStringView line)
    {
        m_panel = &m_order->Add(std::make_unique<TMyPanel>());
        const qsizetype colon = line.indexOf(u':');
        if (colon >= 1)
            Shared(line.mid(1, colon - 1), &m_panel->KName);
        const qsizetype nameStart = colon + 1;
        m_panel->Name = line.mid(nameStart, qMax<qsizetype>(0, line.size() - 1 - nameStart)).toString();
    }

    QString Store(Key key, QStringView value)
    {
        switch (key) {
        case Key::Mater: m_panel->Mater = m_maters.Find(value); break;
        case Key::Torec1: m_panel->Torec1 = m_torecs.Find(value); break;
        case Key::Torec2: m_panel->Torec2 = m_torecs.Find(value); break;
        case Key::Torec3: m_panel->Torec3 = m_torecs.Find(value); break;
        case Key::Torec4: m_panel->Torec4 = m_torecs.Find(value); break;
        case Key::Width: return Number(value, &m_panel->Width);
        case Key::Length: return Number(value, &m_panel->Length);
        case Key::Kol: return Number(value, &m_panel->Kol);
        case Key::KKol: return Number(value, &m_panel->KKol);
        case Key::Slot: return Number(value, &m_panel->Slot);
        case Key::Description: m_panel->Description = value.toString(); break;
        case Key::KDescription: Shared(value, &m_panel->KDescription); break;
        case Key::KType: Shared(value, &m_panel->KType); break;
        case Key::Shem: Shared(value, &m_panel->Shem); break;
        case Key::Cutting: m_panel->Cutting = value.compare(QLatin1StringView("true"), Qt::CaseInsensitive) == 0; break;
        case Key::None: break;
        }
        return {};
    }

    // The panels of a box repeat its texts; they share one copy, which keeps
    // a large order small in memory.
    void Shared(QStringView value, QString *field)
    {
        for (const QString &known : m_recent) {
            if (known == value) {
                *field = known;
                return;
            }
        }
        *field = value.toString();
        m_recent[m_next] = *field;
        m_next = (m_next + 1) % std::size(m_recent);
    }

    static QString Number(QStringView value, int *field)
    {
        if (NumberText::ToInt(value.toString(), field))
            return {};
        return QStringLiteral("«%1» не является целым числом").arg(value);
    }

    KeyIndex<TMyMater> m_maters;
    KeyIndex<TMyTorec> m_torecs;
    TPanelList *m_order;
    TMyPanel *m_panel = nullptr;
    QString m_recent[8];
    size_t m_next = 0;
};

} // namespace

QStringList Lines(const TPanelList &order)
{
    QStringList lines;
    lines.reserve(order.Count() * 17);
    for (int i = 0; i < order.Count(); ++i)
        AppendBlock(order.Item(i), &lines);
    return lines;
}

Status Write(const QString &path, const TPanelList &order)
{
    return TextFile::WriteLines(path, Lines(order));
}

Status Parse(const QString &text, const TMaterList &maters, const TTorecList &torecs, TPanelList *order)
{
    order->Clear();
    Parser parser(maters, torecs, order);
    int number = 0;
    const Status status = TextFile::ForEachLine(text, [&](QStringView line) {
        ++number;
        const QString reason = parser.Line(line);
        return reason.isEmpty() ? Status::Ok() : Status::Error(reason, number);
    });
    if (!status)
        order->Clear();
    return status;
}

Status Read(const QString &path, const TMaterList &maters, const TTorecList &torecs, TPanelList *order)
{
    QString text;
    const Status read = TextFile::ReadText(path, &text);
    if (!read)
        return read;
    return Parse(text, maters, torecs, order);
}

} // namespace OrderFile
