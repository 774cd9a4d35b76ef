#pragma once

#include "directories/ReferenceDirectories.h"
#include "model/TPanelList.h"

#include <QMainWindow>

class HelpWindow;
class MainMenu;
class QLabel;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QWidget;
class Settings;
class TAboutBox;
class TPathToSpr;

// The main window: holds the state of the running program (the reference
// directories, the order and its file) and routes every command to the code
// that carries it out.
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

    // Creates the dialogs that live as long as the window, in start-up order.
    void CreateDialogs();
    // The load-all step from the current reference folder; on failure the
    // warning is shown and the "Справочники" menu disabled.
    bool LoadDirectories();
    // The colour, material type and edge type lists from the data folder.
    void LoadNameLists();
    void RestoreState();
    void StoreState();

    void SetOrderFile(const QString &path);
    const QString &OrderFileName() const { return m_orderFileName; }
    QString ReferenceFolder() const;
    bool CloseOrderBeforeEdit();
    int Decimals() const;
    // Recomputes the order's cost and markup and shows them.
    void ShowTotals();

    ReferenceDirectories &Directories() { return m_directories; }
    TPanelList &Order() { return m_order; }
    MainMenu *Menu() const { return m_menu; }
    TPathToSpr *PathDialog() const { return m_pathToSpr; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void BuildLayout();
    QWidget *BuildToolStrip();
    QWidget *BuildTreeSide();
    QWidget *BuildTabSide();
    void ConnectMenu();
    void SetDirectoriesState(bool loaded);
    void ApplyPanelWidth();
    int OrderPanelCount() const;
    bool SaveOrder();

    void N6Click();
    void N33Click();
    void N32Click();
    void N8Click();
    void SpeedButton10Click();
    void SpeedButton19Click();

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
    bool m_shownOnce = false;

    MainMenu *m_menu = nullptr;
    QWidget *m_panel8 = nullptr;
    QLabel *m_price = nullptr;
    QLabel *m_markup = nullptr;
    QTreeWidget *m_tree = nullptr;
    QSplitter *m_splitter = nullptr;
    QWidget *m_panel1 = nullptr;
    QTabWidget *m_pages = nullptr;

    TPathToSpr *m_pathToSpr = nullptr;
    TAboutBox *m_about = nullptr;
    HelpWindow *m_help = nullptr;
};
