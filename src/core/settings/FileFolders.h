#pragma once

#include <QString>

class Settings;

// The kinds of file the open and save dialogs offer, each remembered apart.
enum class FileKind { Order, BoxFile, Pdf, Csv };

// Where an open or save dialog starts: in the folder last used for that kind
// of file, kept in "Ralvex3.ini". A workshop keeps its orders in one folder
// and hands its PDFs and cut lists over through others; a dialog that
// started in a fixed place would send the user looking for them each time.
class FileFolders
{
public:
    // fallback: where a kind starts before any folder was used for it.
    explicit FileFolders(Settings &settings, const QString &fallback = DocumentsFolder());

    // The user's documents folder, or the home folder when there is none.
    static QString DocumentsFolder();

    // The folder last used for the kind while it still exists (a memory
    // stick may have gone); else the folder of nearFile (the order's own
    // file) when there is one; else the fallback.
    QString Folder(FileKind kind, const QString &nearFile = QString()) const;
    // That folder, with the suggested name in it when there is one.
    QString StartPath(FileKind kind, const QString &suggestedName, const QString &nearFile = QString()) const;
    // Notes the folder of a file chosen or opened. A folder whose name the
    // code page of "Ralvex3.ini" cannot hold is not noted: it would be read
    // back as a folder that does not exist.
    void Remember(FileKind kind, const QString &path);

    // The order's name with another extension ("Кухня.zk3" gives
    // "Кухня.pdf"); empty for an untitled order.
    static QString SuggestedName(const QString &orderFile, const QString &extension);

private:
    Settings &m_settings;
    QString m_fallback;
};
