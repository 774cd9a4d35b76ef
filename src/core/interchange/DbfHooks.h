#pragma once

#include <QByteArray>
#include <QString>

#include <shapefil.h>

#include <map>

// File access for shapelib.
namespace DbfHooks {

// Plain files, but a name that does not exist is looked for in its folder
// with letter case ignored; numbers are read the same in every locale.
SAHooks CaseInsensitiveFiles();

// Files held in memory: shapelib builds a table here, and the program then
// writes it out in one piece, so that the file on disk is replaced only by
// a whole table. shapelib's hooks carry no context, hence one memory folder
// at a time on a thread.
class MemoryFolder
{
public:
    MemoryFolder();
    ~MemoryFolder();
    MemoryFolder(const MemoryFolder &) = delete;
    MemoryFolder &operator=(const MemoryFolder &) = delete;

    SAHooks Hooks() const;
    // The content of a file written here, by the name shapelib gave it.
    QByteArray Take(const QByteArray &name);
    // The last error shapelib reported.
    const QString &Error() const { return m_error; }

    QByteArray *File(const QByteArray &name, bool create);
    void Remove(const QByteArray &name) { m_files.erase(name); }
    void SetError(const QString &error) { m_error = error; }

private:
    // A map keeps each file where it is while others come and go.
    std::map<QByteArray, QByteArray> m_files;
    QString m_error;
};

} // namespace DbfHooks
