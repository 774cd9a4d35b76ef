#pragma once

#include "core/base/Status.h"
#include "core/directories/ReferenceDirectories.h"
#include "core/settings/Settings.h"

#include <QStringList>

class QTextStream;
class TPanelList;

// What one run of a command reads besides its own files: "Ralvex3.ini", the
// reference folder it names and the directories there. Each is read once,
// when a command first asks for it, and handed to every step of the run
// after that; a settings file that cannot be read is named once.
class CommandContext
{
public:
    explicit CommandContext(QTextStream &err);
    CommandContext(const CommandContext &) = delete;
    CommandContext &operator=(const CommandContext &) = delete;

    // The stored settings; the defaults when the file cannot be read.
    const Settings &StoredSettings();
    bool SettingsRead() { return StoredSettings().LoadStatus().IsOk(); }
    // The settings file and why it cannot be read, on standard error; once.
    void SaySettingsUnread();

    // The folder given ("--data"), or the one the window works with. The
    // user must know whose prices he gets when the stored folder could not
    // be read: then the folder taken is named.
    QString Folder(const QString &given);
    // The directories of that folder, read at the first call; false (with
    // the file and reason printed) when a file of it cannot be read.
    bool LoadDirectories(const QString &given);
    ReferenceDirectories &Directories() { return m_directories; }
    // "Sheets.txt" and "Offcuts.txt" of the folder: those of the directories
    // once they are read, otherwise these two files alone.
    Status LoadStock(const QString &given, const TSheetList **sheets, const TOffcutList **offcuts);
    // Loads the directories and opens the order as the window would; 0 when
    // both went well, otherwise the exit code, with the messages printed.
    int OpenOrder(const QString &path, const QString &given, TPanelList *order);

    int StoredDecimals();
    // "--decimals N" from 1 to 10, or the stored number when the text is empty.
    bool ReadDecimals(const QString &text, int *decimals);

    // What a command reads: its files, every file of the reference folder in
    // use, whether it is read or not, and the settings file. None of them is
    // ever an output.
    QStringList Inputs(const QStringList &files, const QString &given);

private:
    QString StoredFolder();

    QTextStream &m_err;
    Settings m_settings;
    bool m_settingsLoaded = false;
    bool m_settingsNamed = false;
    bool m_folderNamed = false;
    QString m_storedFolder;
    ReferenceDirectories m_directories;
    bool m_directoriesLoaded = false;
    TSheetList m_sheets;
    TOffcutList m_offcuts;
};
