#pragma once

#include "TFurnList.h"
#include "TMarkUpList.h"
#include "TMaterList.h"
#include "TOffcutList.h"
#include "TSheetList.h"
#include "TRulSettList.h"
#include "TShemList.h"
#include "TTorecList.h"
#include "TRalvexMaterList.h"
#include "TMyPaz.h"
#include "TKorob.h"

#include <QStringList>

// What the load-all step read: one entry per file, in reading order, and
// the file it stopped at, if any.
struct DirectoryLoadReport
{
    struct File
    {
        QString name;
        int records = 0;
    };
    QList<File> loaded;
    QString failedFile;
    Status failure;

    bool IsOk() const { return failedFile.isEmpty(); }
};

// Every reference directory of the program, loaded from one folder.
class ReferenceDirectories
{
public:
    static inline const QString LinkMapFile = QStringLiteral("FromRalvex.txt");
    static inline const QString GrooveFile = QStringLiteral("Paz.txt");
    static inline const QString RulesFile = QStringLiteral("Rules.txt");
    static inline const QString MaterFile = QStringLiteral("Mater.txt");
    static inline const QString TorecFile = QStringLiteral("Torec.txt");
    static inline const QString ShemsFile = QStringLiteral("Shems.txt");
    static inline const QString RuleDefaultsFile = QStringLiteral("RSets.txt");
    static inline const QString MarkUpsFile = QStringLiteral("MarkUps.txt");
    static inline const QString FurnFile = QStringLiteral("Furn.txt");
    static inline const QString SheetsFile = TSheetList::FileName;
    static inline const QString OffcutsFile = TOffcutList::FileName;
    static inline const QString ColoursFile = QStringLiteral("Colors.txt");
    static inline const QString MaterialTypesFile = QStringLiteral("TMater.txt");
    static inline const QString EdgeTypesFile = QStringLiteral("TTorec.txt");

    TRalvexMaterList Links;
    TMyPaz Paz;
    TKorob Rules;
    TMaterList Maters;
    TTorecList Torecs;
    TShemList Shems;
    TRulSettList RuleDefaults;
    TMarkUpList MarkUps;
    TFurnList Furn;
    TSheetList Sheets;
    TOffcutList Offcuts;

    QStringList Colours;
    QStringList MaterialTypes;
    QStringList EdgeTypes;

    // Reads the folder's files in their fixed order; the first file that
    // fails stops the step, leaving the files before it loaded. The sheet
    // and offcut directories come last and may be missing: such a file is
    // then not listed and its directory holds nothing.
    DirectoryLoadReport LoadAll(const QString &folder);
    // Reads the link map again, its items resolved against the directories.
    [[nodiscard]] Status ReloadLinks(const QString &folder);

    // Reads the three name lists from the reference folder, each from the
    // fallback folder (the program's own "Data") when the reference folder
    // has no such file; a list that cannot be read stays empty and the
    // others are still read. Each result names the file, not its folder.
    QList<QPair<QString, Status>> LoadNameLists(const QString &folder, const QString &fallback = QString());
    // Where a name list is read from, as LoadNameLists chooses.
    static QString NameListPath(const QString &folder, const QString &fallback, const QString &fileName);

    // What a failed change of folder leaves: no materials, edges, schemes,
    // rules, markups, sheets or offcuts.
    void EmptyAfterFailedLoad();

    static QString FilePath(const QString &folder, const QString &fileName);
    // The stock of a folder as it is on disk now: "Sheets.txt" and
    // "Offcuts.txt", each of which may be missing; the first that cannot be
    // read is named with its path.
    [[nodiscard]] static Status LoadStock(const QString &folder, TSheetList *sheets, TOffcutList *offcuts);

    // The material or edge banding that the colour scheme gives a type; when
    // there is none, the reason ("Не найден материал - " or "Не найдена
    // торцовка - ", the type, a blank and the colour) is added.
    const TMyMater *ResolveMaterial(const QString &scheme, const QString &type, QStringList *reasons) const;
    const TMyTorec *ResolveEdge(const QString &scheme, const QString &type, QStringList *reasons) const;
};
