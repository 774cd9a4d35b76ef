#pragma once

#include "core/base/Status.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A plain ini file ("[Section]" lines, then key=value lines) read and written
// in code page 1251, read a line at a time. Sections and keys keep their order, and sections
// this program does not know are kept, so that one window's save never drops
// what another wrote. Section and key names compare ignoring case. A value the
// code page cannot hold is kept all the same, written in a marked form.
class IniFile
{
public:
    [[nodiscard]] Status Load(const QString &path);
    [[nodiscard]] Status Save(const QString &path) const;
    void Parse(const QStringList &lines);
    QStringList Lines() const;

    bool Contains(const QString &section, const QString &key) const;
    QString Value(const QString &section, const QString &key, const QString &fallback = {}) const;
    void SetValue(const QString &section, const QString &key, const QString &value);
    void RemoveSection(const QString &section);

    // A string list kept in a section of its own: "Count", then Item0, Item1...
    // At most limit items are read, and never more than the section holds:
    // the count is the file's word, not a size to allocate.
    QStringList List(const QString &section, int limit) const;
    void SetList(const QString &section, const QStringList &items);

private:
    struct Section
    {
        QString name;
        QList<QPair<QString, QString>> entries;
    };
    Section *Find(const QString &name);
    const Section *Find(const QString &name) const;

    // One line onto the sections read so far; current is the index of the
    // section the line falls in, -1 before the first.
    void ParseLine(const QString &line, qsizetype *current);
    static QString IndexKey(const QString &name);
    void Reindex();

    QList<Section> m_sections;
    // Position of each section by its case-folded name, so that a file of
    // many sections reads in linear time.
    QHash<QString, qsizetype> m_index;
};
