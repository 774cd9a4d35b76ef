#pragma once

#include "app/OutputSettings.h"
#include "directories/ReferenceDirectories.h"
#include "model/TPanelList.h"
#include "rules/BoxDescriptions.h"

#include <QMainWindow>

class BoxCommands;
class BoxesTab;
class DirectoryCommands;
class FileCommands;
class HelpWindow;
class MainMenu;
class OptimizerCommands;
class OrderTree;
class PanelCommands;
class PanelsTab;
class QLabel;
class ReportCommands;
class QSplitter;
class QTabWidget;
class QTreeWidgetItem;
class Settings;
class TAboutBox;
class TFromRalvex;
class TPathToSpr;
class TRules;
class TSett;
class TSettDescr;

// The main window: holds the state of the running program (the reference
// directories, the order and its file, the settings in force) and routes
// every command to the code that carries it out.
class TMain : public QMainWindow
{
    Q_OBJECT

public:
    static inline const QString DirectoriesNotFound =
        QStringLiteral("Справочники не найдены, укажите путь к справочникам!");
    static inline const QString SaveBeforeExit = QStringLiteral("Сохранить заказ перед выходом?");
    static inline const QString HelpTopic = QStringLiteral("Topic10");

    // programFolder holds the help page; dataHome holds the "Data" folder.
    TMain(Settings &settings, const QString &programFolder, const QString &dataHome, QWidget *parent = nullptr);

    // Start-up, in this order.
    void CreateDialogs();
    bool LoadDirectories();
    void LoadNameLists();
    void RestoreState();
    void StoreState();

    // The state of the program.
    Settings &AppSettings() { return m_settings; }
    ReferenceDirectories &Directories() { return m_directories; }
    TPanelList &Order() { return m_order; }
    const QString &OrderFileName() const { return m_orderFileName; }
    int Decimals() const;
    QString ReferenceFolder() const;
    const QStringList &RecentFiles() const { return m_recentFiles; }
    const QString &ConstKorobName() const { return m_constKorobName; }
    bool Podst() const { return m_podst; }
    const OutputSettings &Output() const { return m_output; }

    // The parts the commands work on.
    MainMenu *Menu() const { return m_menu; }
    OrderTree *Tree() const { return m_tree; }
    PanelsTab *Panels() const { return m_panels; }
    BoxesTab *Boxes() const { return m_boxes; }
    TPathToSpr *PathDialog() const { return m_pathToSpr; }
    FileCommands *Files() const { return m_files; }
    BoxCommands *BoxActions() const { return m_boxCommands; }
    OptimizerCommands *Optimizer() const { return m_optimizerCommands; }
    DirectoryCommands *DirectoryActions() const { return m_directoryCommands; }

    // What commands run when they are done.
    void SetOrderFile(const QString &path);
    void ShowTotals();
    void RebuildOrderTree();
    void RefreshBoxChoice();
    void RefreshDirectoryCombos();
    void SetDefaultNames();
    void AddRecentFile(const QString &path);
    void RebuildReopenMenu();
    void ShowPanelsTab();
    // Descriptions composed from the tabs' values: always when asked to
    // force it, otherwise only when their automatic flag is on.
    void ComposePanelDescription(bool force);
    void ComposeBoxDescription(bool force);
    bool CloseOrderBeforeEdit();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildLayout();
    QWidget *BuildToolStrip();
    QWidget *BuildTreeSide();
    QWidget *BuildTabSide();
    void ConnectCommands();
    void SetDirectoriesState(bool loaded);
    void ApplyPanelWidth();
    bool SaveOrder();

    void N3Click();
    void N6Click();
    void N27Click();
    void N35Click();
    void N33Click();
    void N10Click();
    void N32Click();
    void N8Click();
    void N110Click();
    void SpeedButton5Click();
    void PageControl1Change();

    Settings &m_settings;
    QString m_programFolder;
    QString m_dataHome;
    ReferenceDirectories m_directories;
    TPanelList m_order;
    bool m_orderSaved = false;
    QString m_orderFileName;
    QString m_constName;
    QString m_constKorobName;
    bool m_podst = false;
    OutputSettings m_output;
    QStringList m_recentFiles;
    DescriptionSettings m_descriptions;
    bool m_shownOnce = false;

    MainMenu *m_menu = nullptr;
    QWidget *m_panel8 = nullptr;
    QLabel *m_price = nullptr;
    QLabel *m_markup = nullptr;
    OrderTree *m_tree = nullptr;
    QSplitter *m_splitter = nullptr;
    QWidget *m_panel1 = nullptr;
    QTabWidget *m_pages = nullptr;
    PanelsTab *m_panels = nullptr;
    BoxesTab *m_boxes = nullptr;
    FileCommands *m_files = nullptr;
    PanelCommands *m_panelCommands = nullptr;
    BoxCommands *m_boxCommands = nullptr;
    ReportCommands *m_reportCommands = nullptr;
    OptimizerCommands *m_optimizerCommands = nullptr;
    DirectoryCommands *m_directoryCommands = nullptr;

    TPathToSpr *m_pathToSpr = nullptr;
    TAboutBox *m_about = nullptr;
    HelpWindow *m_help = nullptr;
    TSett *m_sett = nullptr;
    TSettDescr *m_settDescr = nullptr;
    TFromRalvex *m_fromRalvex = nullptr;
    TRules *m_rules = nullptr;
};
