#pragma once

#include "core/base/Status.h"

#include <QString>

// Where the program finds its files.
namespace ProgramFolders {

// The folder of the executable, with a trailing separator.
QString ProgramFolder();

// The folder of the files shipped with the program (the sample "Data" and
// the help page): the program folder in a build or a copied folder; in an
// installed program, the program's folder under "share" beside "bin".
QString ShippedFolder();
QString ShippedFolder(const QString &programFolder);
// The shipped folder is the installed one, which the package manager owns.
bool IsInstalled(const QString &shippedFolder, const QString &programFolder);

// The folder that holds "Data" and the help page: the program folder, or,
// when the program is installed where the user cannot write, the user's data
// folder, into which the shipped "Data" is copied on the first start.
QString DataHome();
QString DataHome(const QString &programFolder, bool programFolderWritable, const QString &userFolder);

// A folder text holding ":\" or an absolute path names the folder itself;
// any other text is taken relative to the base folder.
QString ReferenceFolder(const QString &folderText, const QString &base);

// The reference folder the window would use, from the stored folder text;
// the default one when the settings file is refused (settingsRead, when
// given, then says why).
QString DefaultReferenceFolder(Status *settingsRead = nullptr);

} // namespace ProgramFolders
