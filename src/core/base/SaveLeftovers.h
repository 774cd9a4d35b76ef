#pragma once

#include <QString>

// On a file system without anonymous temporary files (a network share, a
// memory stick) a save writes a named temporary file beside its target,
// "name.XXXXXX", which an interrupted save leaves behind. Each such file is
// noted in the user's data folder while it is written, so that the next save
// of the same target removes it, and only it: a file of the user's that
// merely looks like one is never touched.
namespace SaveLeftovers {

// Removes what earlier saves of the target, in programs that are gone, left
// beside it.
void RemoveFor(const QString &target);
// Called with the descriptor of a save's temporary file: when the file has a
// name, it is noted. Returns the note, to be forgotten once the save is over.
QString Note(const QString &target, int descriptor);
void Forget(const QString &note);

// A save of many files of one folder makes every name beside its targets
// (the new files, the second names of the old ones) with a name noted
// before it is made, all in one note; the next save of many files into
// that folder removes what such saves in programs that are gone left.
// Returns the note, empty when it could not be written.
QString NoteMany(const QString &folder, const QStringList &names);
// The note written again after one of its names was taken meanwhile.
void Renote(const QString &note, const QString &folder, const QStringList &names);
void RemoveInFolder(const QString &folder);

// The folder of the notes; a test may point it elsewhere.
QString Folder();
void SetFolder(const QString &folder);

} // namespace SaveLeftovers
