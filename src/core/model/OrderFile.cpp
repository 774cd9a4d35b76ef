#include "OrderFile.h"

#include "core/base/CodePage.h"
#include "core/base/DurableSave.h"
#include "core/base/LineReader.h"
#include "core/base/NumberText.h"
#include "TPanelList.h"
#include "core/base/TextFile.h"
#include "core/directories/TMaterList.h"
#include "core/directories/TTorecList.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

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

// A hash of short byte texts, eight bytes at a step.
size_t Hash(std::string_view bytes)
{
    constexpr quint64 kMultiplier = 0x9E3779B97F4A7C15ull;
    quint64 hash = bytes.size() * kMultiplier;
    while (bytes.size() >= 8) {
        quint64 word;
        std::memcpy(&word, bytes.data(), 8);
        hash = (hash ^ word) * kMultiplier;
        hash ^= hash >> 29;
        bytes.remove_prefix(8);
    }
    // An empty view may have no data at all, which memcpy must not be given.
    quint64 word = 0;
    if (!bytes.empty())
        std::memcpy(&word, bytes.data(), bytes.size());
    hash = (hash ^ word) * kMultiplier;
    return size_t(hash ^ (hash >> 32));
}

// The first record of each key, as a walk of the list would find it, by the
// key's bytes in the file. The code page gives each character one byte of
// its own, so equal bytes mean equal keys; a key with a character the code
// page lacks cannot be in a file. An open-addressing table over one block of
// key bytes: a lookup reads one or two slots and compares bytes once.
template <typename Record>
class KeyIndex
{
public:
    template <typename List>
    explicit KeyIndex(const List &list)
    {
        size_t capacity = 16;
        while (capacity < 2 * size_t(list.Count()))
            capacity *= 2;
        m_slots.resize(capacity);
        std::string key;
        for (int i = 0; i < list.Count(); ++i) {
            if (CodePage::Encode(list.Item(i).Key(), &key))
                Insert(key, &list.Item(i));
        }
    }

    const Record *Find(std::string_view key) const
    {
        const size_t hash = Hash(key);
        for (size_t i = hash & Mask();; i = (i + 1) & Mask()) {
            const Slot &slot = m_slots[i];
            if (!slot.record || (slot.hash == hash && Bytes(slot) == key))
                return slot.record;
        }
    }

private:
    struct Slot
    {
        size_t hash = 0;
        size_t offset = 0;
        size_t size = 0;
        const Record *record = nullptr;
    };

    size_t Mask() const { return m_slots.size() - 1; }
    std::string_view Bytes(const Slot &slot) const { return std::string_view(m_bytes).substr(slot.offset, slot.size); }

    void Insert(std::string_view key, const Record *record)
    {
        const size_t hash = Hash(key);
        size_t i = hash & Mask();
        for (; m_slots[i].record; i = (i + 1) & Mask()) {
            if (m_slots[i].hash == hash && Bytes(m_slots[i]) == key)
                return; // a later record of the same key is never found
        }
        m_slots[i] = {hash, m_bytes.size(), key.size(), record};
        m_bytes.append(key);
    }

    std::vector<Slot> m_slots;
    std::string m_bytes;
};

// The panels of a box repeat its name, type, scheme and description, and
// many panels share names and descriptions: such texts are decoded once and
// shared, which keeps a large order small in memory. Each field keeps the
// texts it saw last in a small table, by a hash of their bytes: a workshop's
// names and descriptions come from a small vocabulary, and a table that
// stays in the processor's cache is faster to search than one of every text.
class TextPool
{
public:
    QString Text(std::string_view bytes, int field)
    {
        if (bytes.empty())
            return {};
        Slot &slot = m_slots[size_t(field)][Hash(bytes) % kSlots];
        if (slot.bytes != bytes) {
            slot.bytes.assign(bytes);
            slot.text = CodePage::Decode(bytes);
        }
        return slot.text;
    }

private:
    struct Slot
    {
        std::string bytes;
        QString text;
    };

    static constexpr size_t kSlots = 256;
    std::vector<std::array<Slot, kSlots>> m_slots = std::vector<std::array<Slot, kSlots>>(6);
};

// The text fields, each with its own last text.
enum TextField { NameText, KNameText, KTypeText, ShemText, DescriptionText, KDescriptionText };

enum class Key {
    Mater,
    Width,
    Length,
    Kol,
    KKol,
    Torec1,
    Torec2,
    Torec3,
    Torec4,
    Description,
    KDescription,
    KType,
    Slot,
    Shem,
    Cutting,
    None
};

bool StartsWithIgnoringCase(std::string_view line, std::string_view lowerKey)
{
    if (line.size() < lowerKey.size())
        return false;
    for (size_t i = 0; i < lowerKey.size(); ++i) {
        const char k = lowerKey[i];
        // Setting bit 5 lower-cases an ASCII letter and turns nothing else into one.
        if ((k >= 'a' ? char(line[i] | 0x20) : line[i]) != k)
            return false;
    }
    return true;
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

// A key and how long it is in its line.
struct KeyAt
{
    Key key = Key::None;
    size_t size = 0;
};

// The key's usual spelling, as the program writes it, is compared first.
bool Spelled(std::string_view line, std::string_view written, std::string_view lowerKey)
{
    return line.substr(0, written.size()) == written || StartsWithIgnoringCase(line, lowerKey);
}

KeyAt Match(std::string_view line, std::string_view written, std::string_view lowerKey, Key key)
{
    return Spelled(line, written, lowerKey) ? KeyAt{key, lowerKey.size()} : KeyAt{};
}

// The keys are tried in the order mater, width, length, kol, kkol, torec1
// to torec4, description, kdescription, ktype, slot, shem, cutting, and a key
// must open its line: "kol" does not match "KKol=", nor "description"
// "KDescription=". No two keys begin with the same two letters, except the
// edges, which differ in their sixth character, so the first letters lead to
// the only key that can match. Letter case is ignored; the keys are ASCII,
// and no letter of the code page lower-cases to one.
KeyAt KeyOf(std::string_view line)
{
    if (line.size() < 3)
        return {};
    switch (Lower(line[0])) {
    case 'm': return Match(line, "Mater", "mater", Key::Mater);
    case 'w': return Match(line, "Width", "width", Key::Width);
    case 'l': return Match(line, "Length", "length", Key::Length);
    case 'd': return Match(line, "Description", "description", Key::Description);
    case 'c': return Match(line, "Cutting", "cutting", Key::Cutting);
    case 's':
        if (Lower(line[1]) == 'l')
            return Match(line, "Slot", "slot", Key::Slot);
        return Match(line, "Shem", "shem", Key::Shem);
    case 'k':
        switch (Lower(line[1])) {
        case 'o': return Match(line, "Kol", "kol", Key::Kol);
        case 'k': return Match(line, "KKol", "kkol", Key::KKol);
        case 'd': return Match(line, "KDescription", "kdescription", Key::KDescription);
        case 't': return Match(line, "KType", "ktype", Key::KType);
        default: return {};
        }
    case 't':
        if (line.size() < 6 || line[5] < '1' || line[5] > '4' || !Spelled(line, "Torec", "torec"))
            return {};
        return {Key(int(Key::Torec1) + (line[5] - '1')), 6};
    default: return {};
    }
}

// "<box:name>": holds "<" and ">" but not "</".
bool IsOpeningLine(std::string_view line)
{
    const size_t open = line.find('<');
    if (open == std::string_view::npos)
        return false;
    for (size_t i = open; i != std::string_view::npos; i = line.find('<', i + 1)) {
        if (i + 1 < line.size() && line[i + 1] == '/')
            return false;
    }
    return line.find('>') != std::string_view::npos;
}

// Plain decimal with an optional sign, within 32 bits, as NumberText reads it.
bool ToInt(std::string_view text, int *value)
{
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        text.remove_prefix(1);
    if (text.empty())
        return false;
    qint64 magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > qint64(1) << 31)
            return false;
    }
    if (!negative && magnitude > std::numeric_limits<int>::max())
        return false;
    *value = int(negative ? -magnitude : magnitude);
    return true;
}

class Parser
{
public:
    Parser(const TMaterList &maters, const TTorecList &torecs, TPanelList *order, MissingKeys *missing)
        : m_maters(maters)
        , m_torecs(torecs)
        , m_order(order)
        , m_missing(missing)
    {
    }

    // The reason the line cannot be read, or empty text.
    QString Line(std::string_view line)
    {
        if (IsOpeningLine(line)) {
            OpenPanel(line);
            m_closed = false;
            return {};
        }
        if (line.starts_with("</")) {
            // A closing line cut short before its ">" closes nothing.
            m_closed = line.ends_with('>');
            return {};
        }
        if (!m_panel)
            return QStringLiteral("«%1» стоит до первой панели").arg(TextFile::Visible(CodePage::Decode(line)));
        const KeyAt key = KeyOf(line);
        if (key.key == Key::None)
            return {};
        // The value follows the first "=", which mostly follows the key.
        const size_t eq = line.size() > key.size && line[key.size] == '=' ? key.size : line.find('=');
        return Store(key.key, eq == std::string_view::npos ? std::string_view() : line.substr(eq + 1));
    }

    // Every panel is written with its closing line: a file whose last panel
    // has none was cut short (a copy broken off, a disk that filled), and
    // the panels after it are lost. The reason, or empty text.
    QString End() const
    {
        if (!m_panel || m_closed)
            return {};
        return QStringLiteral("файл обрывается на панели «%1»: нет ее закрывающей строки, часть заказа, "
                              "возможно, потеряна")
            .arg(m_panel->Name);
    }

private:
    void OpenPanel(std::string_view line)
    {
        m_panel = &m_order->Add(std::make_unique<TMyPanel>());
        const size_t found = line.find(':');
        const qsizetype colon = found == std::string_view::npos ? -1 : qsizetype(found);
        if (colon >= 1)
            m_panel->KName = m_texts.Text(line.substr(1, size_t(colon - 1)), KNameText);
        const qsizetype nameStart = colon + 1;
        const qsizetype nameSize = qMax<qsizetype>(0, qsizetype(line.size()) - 1 - nameStart);
        m_panel->Name = m_texts.Text(line.substr(size_t(nameStart), size_t(nameSize)), NameText);
    }

    QString Store(Key key, std::string_view value)
    {
        switch (key) {
        case Key::Mater: m_panel->Mater = Found(m_maters.Find(value), 0, value); break;
        case Key::Torec1: m_panel->Torec1 = Found(m_torecs.Find(value), 1, value); break;
        case Key::Torec2: m_panel->Torec2 = Found(m_torecs.Find(value), 2, value); break;
        case Key::Torec3: m_panel->Torec3 = Found(m_torecs.Find(value), 3, value); break;
        case Key::Torec4: m_panel->Torec4 = Found(m_torecs.Find(value), 4, value); break;
        case Key::Width: return Number(value, &m_panel->Width);
        case Key::Length: return Number(value, &m_panel->Length);
        case Key::Kol: return Number(value, &m_panel->Kol);
        case Key::KKol: return Number(value, &m_panel->KKol);
        case Key::Slot: return Number(value, &m_panel->Slot);
        case Key::Description: m_panel->Description = m_texts.Text(value, DescriptionText); break;
        case Key::KDescription: m_panel->KDescription = m_texts.Text(value, KDescriptionText); break;
        case Key::KType: m_panel->KType = m_texts.Text(value, KTypeText); break;
        case Key::Shem: m_panel->Shem = m_texts.Text(value, ShemText); break;
        case Key::Cutting: m_panel->Cutting = value.size() == 4 && StartsWithIgnoringCase(value, "true"); break;
        case Key::None: break;
        }
        return {};
    }

    // Keeps the key of a side that names nothing; a later key that names
    // something makes it found after all.
    template <typename Record>
    const Record *Found(const Record *record, int side, std::string_view key)
    {
        if (!m_missing || (record && m_missing->isEmpty()))
            return record;
        const qint64 at = MissingAt(m_order->Count() - 1, side);
        if (record)
            m_missing->remove(at);
        else
            m_missing->insert(at, CodePage::Decode(key));
        return record;
    }

    static QString Number(std::string_view value, int *field)
    {
        if (ToInt(value, field))
            return {};
        const QString text = CodePage::Decode(value);
        return QStringLiteral("«%1» %2").arg(TextFile::Visible(text), NumberText::NotInt(text));
    }

    KeyIndex<TMyMater> m_maters;
    KeyIndex<TMyTorec> m_torecs;
    TPanelList *m_order;
    MissingKeys *m_missing;
    TMyPanel *m_panel = nullptr;
    bool m_closed = true;
    TextPool m_texts;
};

} // namespace

namespace {

constexpr int kPanelsAtATime = 1000;

// The file's bytes of the panels from first on, a block of them at a time:
// the lines of a million panels at once would take gigabytes.
bool EncodePart(const TPanelList &order, int first, QStringList *lines, QByteArray *part)
{
    lines->clear();
    const int end = std::min(order.Count(), first + kPanelsAtATime);
    for (int i = first; i < end; ++i)
        AppendBlock(order.Item(i), lines);
    return TextFile::Encode(TextFile::JoinLines(*lines), part);
}

} // namespace

// A failed write is remembered by the save, which then says why; a text
// the code page cannot hold gives up, and the old file stays.
Status Write(const QString &path, const TPanelList &order)
{
    bool filled = false;
    const Status saved = DurableSave::Write(
        path,
        [&order](QIODevice &device) {
            QStringList lines;
            QByteArray part;
            for (int first = 0; first < order.Count(); first += kPanelsAtATime) {
                if (!EncodePart(order, first, &lines, &part))
                    return false;
                if (device.write(part) != part.size())
                    return true;
            }
            return true;
        },
        &filled);
    if (saved && !filled)
        return Status::Error(
            QStringLiteral("файл «%1» не записан: %2").arg(QFileInfo(path).fileName(), TextFile::NotInCodePage));
    return saved;
}

Status Bytes(const TPanelList &order, QByteArray *bytes)
{
    bytes->clear();
    QStringList lines;
    QByteArray part;
    for (int first = 0; first < order.Count(); first += kPanelsAtATime) {
        if (!EncodePart(order, first, &lines, &part))
            return Status::Error(TextFile::NotInCodePage);
        bytes->append(part);
    }
    return Status::Ok();
}

Status Parse(QIODevice *device, const TMaterList &maters, const TTorecList &torecs, TPanelList *order,
             MissingKeys *missing)
{
    order->Clear();
    if (missing)
        missing->clear();
    Parser parser(maters, torecs, order, missing);
    const auto *file = qobject_cast<QFile *>(device);
    LineReader lines(device, file ? QFileInfo(file->fileName()).fileName() : QStringLiteral("заказ"));
    std::string_view line;
    while (lines.Next(&line)) {
        const QString reason = parser.Line(line);
        if (!reason.isEmpty()) {
            order->Clear();
            return Status::Error(reason, lines.LineNumber());
        }
    }
    if (!lines.ReadStatus()) {
        order->Clear();
        return lines.ReadStatus();
    }
    if (const QString cut = parser.End(); !cut.isEmpty()) {
        order->Clear();
        return Status::Error(cut, lines.LineNumber());
    }
    return Status::Ok();
}

Status Parse(const QByteArray &bytes, const TMaterList &maters, const TTorecList &torecs, TPanelList *order)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return Parse(&buffer, maters, torecs, order);
}

Status Read(const QString &path, const TMaterList &maters, const TTorecList &torecs, TPanelList *order, bool *replaced,
            MissingKeys *missing)
{
    QFile file(path);
    const Status opened = TextFile::OpenForReading(&file);
    if (!opened)
        return opened;
    if (replaced)
        *replaced = true;
    return Parse(&file, maters, torecs, order, missing);
}

} // namespace OrderFile
