#include "IniFile.h"

#include "core/base/CodePage.h"
#include "core/base/NumberText.h"
#include "core/base/TextFile.h"

#include <QFile>

namespace {

// A value that code page 1251 cannot hold (a file name in another script)
// is written after this mark with its other characters as "%" and the hex
// of their UTF-8 bytes, so that one such name never keeps the rest of the
// file from being saved. No folder or file name begins with "?", and a value
// that does is written the same way, so the mark never misleads.
const QString kEscapeMark = QStringLiteral("?utf-8?");

QString StoredValue(const QString &value)
{
    QByteArray bytes;
    if (!value.startsWith(kEscapeMark) && CodePage::Encode(value, &bytes))
        return value;
    QString stored = kEscapeMark;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != u'%' && CodePage::Encode(QStringView(&value.constData()[i], 1), &bytes)) {
            stored.append(c);
            continue;
        }
        // A character outside the basic plane is two halves that make their
        // bytes only together.
        const qsizetype length = c.isHighSurrogate() && i + 1 < value.size() ? 2 : 1;
        for (const char b : value.mid(i, length).toUtf8())
            stored.append(QStringLiteral("%%1").arg(uint(uchar(b)), 2, 16, QLatin1Char('0')).toUpper());
        i += length - 1;
    }
    return stored;
}

QString ReadValue(const QString &stored)
{
    if (!stored.startsWith(kEscapeMark))
        return stored;
    return QString::fromUtf8(QByteArray::fromPercentEncoding(stored.mid(kEscapeMark.size()).toUtf8()));
}

} // namespace

Status IniFile::Load(const QString &path)
{
    m_sections.clear();
    m_index.clear();
    if (!QFile::exists(path))
        return Status::Ok();
    qsizetype current = -1;
    const Status status = TextFile::ReadEachLine(
        path, [] {},
        [&](const QString &line) {
            ParseLine(line, &current);
            return QString();
        });
    if (!status) {
        // Half a window state is no state: the defaults hold.
        m_sections.clear();
        m_index.clear();
    }
    return status;
}

Status IniFile::Save(const QString &path) const
{
    return TextFile::WriteLines(path, Lines());
}

void IniFile::Parse(const QStringList &lines)
{
    m_sections.clear();
    m_index.clear();
    qsizetype current = -1;
    for (const QString &line : lines)
        ParseLine(line, &current);
}

void IniFile::ParseLine(const QString &line, qsizetype *current)
{
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
        const QString name = trimmed.mid(1, trimmed.size() - 2);
        const QString key = IndexKey(name);
        const auto found = m_index.constFind(key);
        if (found != m_index.constEnd()) {
            *current = found.value();
        } else {
            *current = m_sections.size();
            m_index.insert(key, *current);
            m_sections.append({name, {}});
        }
        return;
    }
    const qsizetype eq = line.indexOf(u'=');
    if (*current < 0 || eq <= 0 || trimmed.startsWith(u';'))
        return;
    m_sections[*current].entries.append({line.left(eq).trimmed(), ReadValue(line.mid(eq + 1))});
}

QStringList IniFile::Lines() const
{
    QStringList lines;
    for (const Section &section : m_sections) {
        if (!lines.isEmpty())
            lines.append(QString());
        lines.append(u'[' + section.name + u']');
        for (const auto &[key, value] : section.entries)
            lines.append(key + u'=' + StoredValue(value));
    }
    return lines;
}

QString IniFile::IndexKey(const QString &name)
{
    return name.toCaseFolded();
}

void IniFile::Reindex()
{
    m_index.clear();
    for (qsizetype i = 0; i < m_sections.size(); ++i)
        m_index.insert(IndexKey(m_sections.at(i).name), i);
}

IniFile::Section *IniFile::Find(const QString &name)
{
    const auto it = m_index.constFind(IndexKey(name));
    return it == m_index.constEnd() ? nullptr : &m_sections[*it];
}

const IniFile::Section *IniFile::Find(const QString &name) const
{
    return const_cast<IniFile *>(this)->Find(name);
}

bool IniFile::Contains(const QString &section, const QString &key) const
{
    const Section *s = Find(section);
    if (!s)
        return false;
    for (const auto &entry : s->entries) {
        if (entry.first.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString IniFile::Value(const QString &section, const QString &key, const QString &fallback) const
{
    const Section *s = Find(section);
    if (!s)
        return fallback;
    for (const auto &[k, value] : s->entries) {
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return value;
    }
    return fallback;
}

void IniFile::SetValue(const QString &section, const QString &key, const QString &value)
{
    Section *s = Find(section);
    if (!s) {
        m_index.insert(IndexKey(section), m_sections.size());
        m_sections.append({section, {}});
        s = &m_sections.last();
    }
    for (auto &entry : s->entries) {
        if (entry.first.compare(key, Qt::CaseInsensitive) == 0) {
            entry.second = value;
            return;
        }
    }
    s->entries.append({key, value});
}

void IniFile::RemoveSection(const QString &section)
{
    if (!Find(section))
        return;
    m_sections.removeIf([&](const Section &s) { return IndexKey(s.name) == IndexKey(section); });
    Reindex();
}

QStringList IniFile::List(const QString &section, int limit) const
{
    const Section *s = Find(section);
    bool ok = false;
    const qlonglong count = s ? Value(section, QStringLiteral("Count")).trimmed().toLongLong(&ok) : 0;
    const int wanted = ok ? int(qBound<qlonglong>(0, count, qlonglong(limit))) : 0;
    // One walk of the section; the first "ItemN" of each N counts, as Value()
    // would take it. The list grows with what the file holds, never with
    // what its count claims.
    const QString itemKey = QStringLiteral("Item");
    QStringList items;
    QList<bool> seen;
    for (qsizetype i = 0; wanted > 0 && i < s->entries.size(); ++i) {
        const auto &[key, value] = s->entries.at(i);
        int n = -1;
        if (!key.startsWith(itemKey, Qt::CaseInsensitive) || !NumberText::ToInt(key.mid(itemKey.size()), &n) || n < 0
            || n >= wanted)
            continue;
        if (n >= items.size()) {
            items.resize(n + 1);
            seen.resize(n + 1, false);
        }
        if (!seen.at(n)) {
            seen[n] = true;
            items[n] = value;
        }
    }
    return items;
}

void IniFile::SetList(const QString &section, const QStringList &items)
{
    RemoveSection(section);
    if (items.isEmpty())
        return;
    SetValue(section, QStringLiteral("Count"), QString::number(items.size()));
    for (int i = 0; i < items.size(); ++i)
        SetValue(section, QStringLiteral("Item%1").arg(i), items.at(i));
}
