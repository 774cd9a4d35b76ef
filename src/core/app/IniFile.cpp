#include "IniFile.h"

#include "model/TextFile.h"

#include <QFile>

Status IniFile::Load(const QString &path)
{
    m_sections.clear();
    if (!QFile::exists(path))
        return Status::Ok();
    QStringList lines;
    const Status status = TextFile::ReadLines(path, &lines);
    if (status)
        Parse(lines);
    return status;
}

Status IniFile::Save(const QString &path) const
{
    return TextFile::WriteLines(path, Lines());
}

void IniFile::Parse(const QStringList &lines)
{
    m_sections.clear();
    Section *current = nullptr;
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            const QString name = trimmed.mid(1, trimmed.size() - 2);
            current = Find(name);
            if (!current) {
                m_sections.append({name, {}});
                current = &m_sections.last();
            }
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!current || eq <= 0 || trimmed.startsWith(u';'))
            continue;
        current->entries.append({line.left(eq).trimmed(), line.mid(eq + 1)});
    }
}

QStringList IniFile::Lines() const
{
    QStringList lines;
    for (const Section &section : m_sections) {
        if (!lines.isEmpty())
            lines.append(QString());
        lines.append(u'[' + section.name + u']');
        for (const auto &[key, value] : section.entries)
            lines.append(key + u'=' + value);
    }
    return lines;
}

IniFile::Section *IniFile::Find(const QString &name)
{
    for (Section &section : m_sections) {
        if (section.name.compare(name, Qt::CaseInsensitive) == 0)
            return &section;
    }
    return nullptr;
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
    m_sections.removeIf([&](const Section &s) { return s.name.compare(section, Qt::CaseInsensitive) == 0; });
}

QStringList IniFile::List(const QString &section) const
{
    QStringList items;
    const int count = Value(section, QStringLiteral("Count")).toInt();
    for (int i = 0; i < count; ++i)
        items.append(Value(section, QStringLiteral("Item%1").arg(i)));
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
