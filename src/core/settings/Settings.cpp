/*
 * Reads and writes Ralvex3.ini through IniFile, turning each SettingKey into its section, key and
 * fallback texts, and converting numbers and switches to and from text.
 */
#include "Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString Str(const char16_t *text)
{
    return QString::fromUtf16(text);
}
} // namespace

Settings::Settings(const QString &path)
    : m_path(path)
{
}

QString Settings::DefaultPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(folder).filePath(QStringLiteral("Ralvex3.ini"));
}

Status Settings::Load()
{
    m_loaded = m_ini.Load(m_path);
    return m_loaded;
}

Status Settings::Save() const
{
    // A refused file reports success without being touched; otherwise the file's folder is made
    // first, so the write can succeed where that folder does not exist yet.
    if (Refused())
        return Status::Ok();
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    return m_ini.Save(m_path);
}

bool Settings::Contains(const SettingKey &key) const
{
    return m_ini.Contains(Str(key.section), Str(key.key));
}

QString Settings::Value(const SettingKey &key) const
{
    return m_ini.Value(Str(key.section), Str(key.key), Str(key.fallback));
}

int Settings::IntValue(const SettingKey &key) const
{
    bool ok = false;
    const int value = Value(key).toInt(&ok);
    // Text that is not a whole number gives the key's fallback: "abc" under Labels/Columns gives
    // 3, and an empty fallback gives 0.
    return ok ? value : Str(key.fallback).toInt();
}

bool Settings::BoolValue(const SettingKey &key) const
{
    const QString value = Value(key).trimmed();
    // The fallback passes through Value, so an absent PieceNumbers reads true from its "True",
    // while an absent key with an empty fallback reads false.
    return value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || value == u"1";
}

QString Settings::BoolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

void Settings::SetValue(const SettingKey &key, const QString &value)
{
    m_ini.SetValue(Str(key.section), Str(key.key), value);
}

void Settings::SetValue(const SettingKey &key, int value)
{
    SetValue(key, QString::number(value));
}

QStringList Settings::List(const char16_t *section, int limit) const
{
    return m_ini.List(Str(section), limit);
}

void Settings::SetList(const char16_t *section, const QStringList &items)
{
    m_ini.SetList(Str(section), items);
}
