#pragma once

#include "core/document/OrderDocument.h"

#include <QMainWindow>

#include <memory>

class BoxCommands;
class BoxesTab;
class CsvImportCommand;
class DirectoryCommands;
class FileCommands;
class FileFolders;
class HelpWindow;
class MainMenu;
class OptimizerCommands;
class OrderHistory;
class OrderTree;
class PanelCommands;
class PanelsTab;
class QLabel;
class ReopenMenu;
class OutputMenu;
class QSplitter;
class QTabWidget;
class QToolButton;
class RecoveryCopy;
class RecoveryKeeper;
class Settings;
class StatusNote;
class TabDescriptions;
class TAboutBox;
class TPathToSpr;
class TSett;
class TSettDescr;

// The main window: builds the views and the commands around the order
// document and wires them together. The views follow the document's
// signals; the commands change the document.
class TMain : public QMainWindow
{
    Q_OBJECT

public:
    static inline const QString DirectoriesNotFound =
        QStringLiteral("Справочники не найдены, укажите путь к справочникам!");
    static inline const QString SaveBeforeExit = QStringLiteral("Сохранить заказ перед выходом?");
    static inline const QString HelpTopic = QStringLiteral("Topic10");
    static inline const QString SettingsLeftAlone =
        QStringLiteral("Программа работает с настройками по умолчанию и этот файл не перезаписывает: "
                       "изменения настроек до следующего запуска не сохранятся.");
    static inline const QString RecoveryNotKept =
        QStringLiteral("Копия несохраненного заказа на случай сбоя не записывается: ");

    // The window built and started as the program starts it: its dialogs,
    // the reference folder and its name lists, the stored window state (a
    // settings file that was refused is reported). Not shown yet.
    // programFolder holds the help page; dataHome holds the "Data" folder.
    static std::unique_ptr<TMain> Start(Settings &settings, const QString &programFolder, const QString &dataHome);
    ~TMain() override;

    // Reads the reference folder and its name lists again, as choosing the
    // folder does; true when the directories loaded.
    bool ReloadDirectories();
    bool DirectoriesLoaded() const { return m_directoriesLoaded; }
    // Once the window shows: keeps a copy of unsaved changes in the folder
    // for a crash, and offers back what a crashed program left there.
    void KeepRecoveryCopy(const QString &folder);
    RecoveryKeeper *Recovery() const { return m_recoveryKeeper.get(); }

    OrderDocument &Document() const { return *m_document; }
    const TPanelList &Order() const;
    const ReferenceDirectories &Directories() const;
    const QString &OrderFileName() const;
    int Decimals() const;
    QString ReferenceFolder() const;
    // The program's own "Data", which stands in for a name list the
    // reference folder lacks.
    QString ProgramData() const;
    const QStringList &RecentFiles() const;

    MainMenu *Menu() const { return m_menu; }
    OrderTree *Tree() const { return m_tree; }
    PanelsTab *Panels() const { return m_panels; }
    BoxesTab *Boxes() const { return m_boxes; }
    TPathToSpr *PathDialog() const { return m_pathToSpr; }
    FileCommands *Files() const { return m_files; }
    BoxCommands *BoxActions() const { return m_boxCommands; }
    OptimizerCommands *Optimizer() const { return m_optimizerCommands; }
    DirectoryCommands *DirectoryActions() const { return m_directoryCommands; }
    OrderHistory *History() const { return m_history; }
    FileFolders &Folders() const { return *m_folders; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TMain(Settings &settings, const QString &programFolder, const QString &dataHome);

    void CreateDialogs();
    bool LoadDirectories();
    void LoadNameLists();
    void RestoreState();
    void StoreState();
    // The reopen list as the settings file holds it now.
    QStringList StoredRecentFiles() const;
    void BuildLayout();
    QWidget *BuildToolStrip();
    QWidget *BuildTreeSide();
    QWidget *BuildTabSide();
    void BuildCommands();
    void ConnectCommands();
    void ConnectMenu();
    void ConnectDirectoryEditors();
    // A menu item whose command the window has: enabled and run on a click.
    template <class Receiver, class Command>
    void Serve(QAction *item, Receiver *receiver, Command command);
    void BuildTreeMenu();
    void FollowDocument();
    void SetDirectoriesState(bool loaded);
    void FitFirstStart();
    void ApplyPanelWidth();

    // The views that follow the document.
    void ShowTitle(const QString &path);
    void ShowTotals();
    void RefreshBoxChoice();
    void RefreshDirectoryCombos();
    void SetDefaultNames();
    void ShowPanelsTab();
    void ShowWritten(const QString &note);

    // The commands the window serves itself; the others belong to the
    // command objects below.
    void Quit();
    void EditSettings();
    void EditDescriptions();
    void ChooseReferenceFolder();
    void ShowHelp();
    void ShowAbout();
    // Adds the panel or the box of the open tab.
    void AddToOrder();
    void ExportCsv();
    // "Изменить" changes a panel line only.
    void EnableChangeForPage();

    Settings &m_settings;
    QString m_programFolder;
    QString m_dataHome;
    OrderDocument *m_document;
    bool m_shownOnce = false;
    bool m_activatedOnce = false;
    bool m_recoveryFailureShown = false;
    bool m_directoriesLoaded = false;

    MainMenu *m_menu = nullptr;
    QWidget *m_panel8 = nullptr;
    // The tool strip's buttons, beside the menu items they stand for.
    QToolButton *m_buttonAddToOrder = nullptr;
    QToolButton *m_buttonDeleteFromOrder = nullptr;
    QToolButton *m_buttonChangePanel = nullptr;
    QToolButton *m_buttonExpandAll = nullptr;
    QToolButton *m_buttonCollapseAll = nullptr;
    QLabel *m_price = nullptr;
    QLabel *m_markup = nullptr;
    StatusNote *m_note = nullptr;
    OrderTree *m_tree = nullptr;
    QSplitter *m_splitter = nullptr;
    QWidget *m_panel1 = nullptr;
    QTabWidget *m_pages = nullptr;
    PanelsTab *m_panels = nullptr;
    BoxesTab *m_boxes = nullptr;
    std::unique_ptr<FileFolders> m_folders;
    std::unique_ptr<TabDescriptions> m_descriptions;
    std::unique_ptr<RecoveryCopy> m_recoveryCopy;
    std::unique_ptr<RecoveryKeeper> m_recoveryKeeper;
    ReopenMenu *m_reopen = nullptr;
    OrderHistory *m_history = nullptr;
    FileCommands *m_files = nullptr;
    PanelCommands *m_panelCommands = nullptr;
    BoxCommands *m_boxCommands = nullptr;
    OutputMenu *m_outputMenu = nullptr;
    CsvImportCommand *m_csvImport = nullptr;
    OptimizerCommands *m_optimizerCommands = nullptr;
    DirectoryCommands *m_directoryCommands = nullptr;

    TPathToSpr *m_pathToSpr = nullptr;
    TAboutBox *m_about = nullptr;
    HelpWindow *m_help = nullptr;
    TSett *m_sett = nullptr;
    TSettDescr *m_settDescr = nullptr;
};
