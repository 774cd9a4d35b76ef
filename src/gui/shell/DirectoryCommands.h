#pragma once

#include "core/directories/DirectoryStamps.h"
#include "core/directories/FolderLock.h"
#include "core/base/Status.h"

#include <QObject>

#include <functional>

class FileCommands;
class FolderLock;
class OrderDocument;
class QWidget;
class ReferenceDirectories;
class Settings;
class TColorShem;
class TColors;
class TFromRalvex;
class TRules;
class TFurnSpr;
class NameListEditor;
class TMarkUp;
class TMater;
class TPropil;
class TOffcuts;
class TSheets;
class TSubst;
class TTorec;
class TTypeMater;
class TTypeTorec;

// The commands of the menu "Справочники": each holds the reference folder
// while its editor is open, closes the order (but for the sheets and offcuts
// in stock, which no panel points into), shows the directory as the
// file now holds it (another workstation may have changed it), writes the
// file on OK or reads it again on Cancel, all as one change of the order
// document's directories, which the views follow. The first-generation link
// dialog writes a file of the reference folder too, and holds the folder
// the same way.
class DirectoryCommands : public QObject
{
    Q_OBJECT

public:
    static inline const QString FolderBusy = FolderLock::BusyByUser;
    static inline const QString FolderNotWritable =
        QStringLiteral("Нет доступа на запись к папке справочников \"%1\": справочник нельзя изменить.");
    static inline const QString ChangedOnDisk = QStringLiteral(
        "Файл \"%1\" изменен на диске после того, как программа его прочитала (возможно, на другом компьютере). "
        "Записать изменения поверх него?");

    // programData: where a name list is read when the reference folder has none.
    DirectoryCommands(QWidget *window, OrderDocument &document, FileCommands &files, Settings &settings,
                      std::function<QString()> referenceFolder, const QString &programData);

    // What the directory files held when they were read, for the question
    // before an editor writes over a file changed on disk.
    void RecordStamps();

    void EditRuleDefaults(); // "Подстановки"
    void EditRules(); // "Правила"
    void EditColorSchemes(); // "Цветовые схемы"
    void EditAreaMarkUps(); // "Наценки по материалам"
    void EditBoxMarkUps(); // "Наценки по коробам"
    void EditFittings(); // "Фурнитура"
    void EditMaterials(); // "Материалы"
    void EditEdgings(); // "Торцовки"
    void EditGroove(); // "Пропил"
    void EditSheets(); // "Листы"
    void EditOffcuts(); // "Остатки"
    void EditEdgeTypes(); // "Типы торцовок"
    void EditMaterialTypes(); // "Типы материалов"
    void EditColours(); // "Цвета"
    void EditLinks(); // "Связь с "Ральвекс 1"" (menu "Редактирование")

private:
    // What differs between the directory editors: the file, the editor's
    // question before it writes, how the editor is shown (true on OK), and
    // how the directories are written to and read from the file.
    using Writer = std::function<Status(ReferenceDirectories &d, const QString &path)>;
    struct Edit
    {
        QString file;
        std::function<bool()> *mayWrite;
        std::function<bool(ReferenceDirectories &d)> show;
        Writer save;
        Writer load;
        bool reloadOnCancel = true;
        bool stock = false; // sheets or offcuts: the order stays open
    };
    void Run(const Edit &edit);
    // An editor of one list that the list itself writes and reads.
    template <class List>
    void EditList(const QString &file, List ReferenceDirectories::*list, std::function<bool()> *mayWrite,
                  std::function<bool(ReferenceDirectories &d)> show, bool reloadOnCancel = true);
    void EditMarkUps(int mode);
    void EditNameList(const QString &file, QStringList ReferenceDirectories::*names, NameListEditor *editor);
    bool MayWrite(const QString &path);
    // Takes the folder, or says why it cannot be edited now.
    bool Hold(FolderLock *lock, const QString &folder);
    QString Path(const QString &file) const;

    QWidget *m_window;
    OrderDocument &m_document;
    FileCommands &m_files;
    std::function<QString()> m_referenceFolder;
    QString m_programData;
    DirectoryStamps m_stamps;
    TSubst *m_subst;
    TColorShem *m_colorShem;
    TMarkUp *m_markUp;
    TFurnSpr *m_furnSpr;
    TMater *m_mater;
    TTorec *m_torec;
    TPropil *m_propil;
    TSheets *m_sheets;
    TOffcuts *m_offcuts;
    TTypeTorec *m_typeTorec;
    TTypeMater *m_typeMater;
    TColors *m_colors;
    TRules *m_rules;
    TFromRalvex *m_fromRalvex;
};
