/*
 * Builds the main window around one order document: a tool strip, a splitter with the order tree
 * on the left and the panel and box tabs on the right, and a status note. Construction runs in a
 * fixed order. The layout comes first, then the command objects, which take references to the tree
 * and tabs, then the wiring of menu items and buttons to those commands, then the document's
 * signals to the views. Start then adds the dialogs, directories, name lists and stored state.
 * Commands change the document, and the views refresh only from its signals; settings are read on
 * start and written on close and after each order file use.
 */
#include "TMain.h"

#include "AppIcon.h"
#include "gui/widgets/ContextMenuKey.h"
#include "gui/widgets/FieldUndoKey.h"
#include "gui/widgets/Mnemonics.h"
#include "gui/widgets/TabSwitchKey.h"
#include "gui/widgets/EnterKey.h"
#include "gui/order/FileCommands.h"
#include "HelpWindow.h"
#include "MainMenu.h"
#include "gui/widgets/MessageBox.h"
#include "gui/document/OrderHistory.h"
#include "gui/order/OrderTree.h"
#include "gui/order/PanelCommands.h"
#include "gui/order/PanelsTab.h"
#include "gui/widgets/RedLabel.h"
#include "RecoveryQuestion.h"
#include "gui/order/ReopenMenu.h"
#include "gui/widgets/SettingsFile.h"
#include "gui/widgets/StandardIcon.h"
#include "gui/widgets/StatusNote.h"
#include "gui/widgets/StoredPage.h"
#include "TAboutBox.h"
#include "TPathToSpr.h"
#include "TSett.h"
#include "gui/widgets/WheelGuard.h"
#include "gui/interchange/CsvExportCommand.h"
#include "gui/interchange/CsvImportCommand.h"
#include "gui/widgets/WindowState.h"
#include "gui/interchange/OptimizerCommands.h"
#include "gui/reports/OutputMenu.h"
#include "gui/rules/BoxBuffer.h"
#include "gui/rules/BoxCommands.h"
#include "gui/rules/BoxesTab.h"
#include "gui/rules/TSettDescr.h"
#include "DirectoryCommands.h"
#include "TabDescriptions.h"
#include "core/settings/FileFolders.h"
#include "core/document/OrderDocument.h"
#include "core/settings/ProgramFolders.h"
#include "core/settings/RecentFiles.h"
#include "core/document/RecoveryCopy.h"
#include "core/document/RecoveryKeeper.h"
#include "core/settings/Settings.h"
#include "core/settings/StoredDescriptions.h"
#include "core/costing/Costing.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// A tab page that scrolls when the user makes the window small, and asks
// for the room the whole page needs, so that the window can first open with
// every control in sight.
class PageScroll : public QScrollArea
{
public:
    // No stop of its own for Tab, where nothing would show the focus: a
    // field the focus comes to is scrolled into sight all the same.
    explicit PageScroll(QWidget *parent)
        : QScrollArea(parent)
    {
        setFocusPolicy(Qt::NoFocus);
    }

    // Asks for the inner page's own hint plus the frame on both sides, so the tab widget and then
    // FitFirstStart see the whole page; a page asking 400x300 inside a 1-pixel frame gives
    // 402x302, and with NoFrame, as BuildTabSide sets, the page's hint passes through unchanged.
    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        // Before a page is set there is nothing to measure, so the scroll area's own hint is used.
        return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
    }
};

// Makes a flat, auto-raised tool button with a standard style icon beside its caption; the caption
// also serves as tooltip and status-bar tip, and the parent widget owns the button.
QToolButton *FlatButton(QWidget *parent, const QString &name, const QString &caption, QStyle::StandardPixmap glyph)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setIcon(StandardIcon(parent, glyph));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setToolTip(caption);
    button->setStatusTip(caption);
    return button;
}

} // namespace

// Private, so Start is the way in: the window is of no use until its dialogs, directories and
// stored state exist.
TMain::TMain(Settings &settings, const QString &programFolder, const QString &dataHome)
    : QMainWindow(nullptr)
    , m_settings(settings)
    , m_programFolder(programFolder)
    , m_dataHome(dataHome)
    , m_document(new OrderDocument(this))
{
    setObjectName(QStringLiteral("Main"));
    setWindowIcon(AppIcon::Icon());
    WheelGuard::Install();
    ContextMenuKey::Install();
    TabSwitchKey::Install();
    FieldUndoKey::Install();
    Mnemonics::Install();
    // The menu comes before the layout and the commands, because BuildCommands and ConnectMenu
    // read its actions.
    m_menu = new MainMenu(menuBar(), this);
    // The layout must come before BuildCommands, which dereferences m_tree, m_panels and m_boxes;
    // ConnectCommands then needs the command objects, and FollowDocument needs both the views and
    // the commands.
    BuildLayout();
    BuildCommands();
    ConnectCommands();
    FollowDocument();
    // Set only after FollowDocument has connected fileNameChanged, so the title can follow the
    // empty name and show the untitled caption.
    m_document->SetFileName(QString());
    // A default size and centred place; RestoreState later replaces them with the stored geometry
    // or with FitFirstStart.
    resize(710, 438);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Defined here rather than in the header, because the unique_ptr members hold types that the
// header only forward-declares, and they must be complete where they are destroyed.
TMain::~TMain() = default;

std::unique_ptr<TMain> TMain::Start(Settings &settings, const QString &programFolder, const QString &dataHome)
{
    std::unique_ptr<TMain> main(new TMain(settings, programFolder, dataHome));
    // CreateDialogs must run first: ReferenceFolder, which LoadDirectories and LoadNameLists call,
    // dereferences the path dialog.
    main->CreateDialogs();
    main->LoadDirectories();
    main->LoadNameLists();
    // Last, so the decimals it restores and the page it turns to override what the earlier steps
    // left; a refused settings file is reported here, with the window as parent.
    main->RestoreState();
    return main;
}

void TMain::BuildCommands()
{
    // The descriptions take the stored description settings and references to both tabs, which is
    // why the layout is built first.
    m_descriptions = std::make_unique<TabDescriptions>(StoredDescriptions::Load(m_settings), *m_panels, *m_boxes);
    // Nothing is composed until the window is up and the user changes something.
    m_descriptions->SetHeld(true);
    m_folders = std::make_unique<FileFolders>(m_settings);
    m_reopen = new ReopenMenu(m_menu->menuOrderReopen, this);
    // The history records document changes and drives the undo and redo actions; the panel and box
    // commands below share it.
    m_history = new OrderHistory(*m_document, this);
    m_history->Track(m_menu->actionUndo, m_menu->actionRedo);
    // Lets the reopen menu read the list as the settings file holds it now, rather than the copy
    // kept in memory; StoreState calls TakeStored before writing the list back.
    m_reopen->SetStored([this] { return StoredRecentFiles(); });
    m_files = new FileCommands(this, *m_document, *m_reopen, *m_folders);
    // A crash, or a second window closed later, must not lose what was opened.
    connect(m_files, &FileCommands::orderFileUsed, this, &TMain::StoreState);
    m_panelCommands = new PanelCommands(this, *m_document, *m_history, *m_tree, *m_panels);
    m_boxCommands = new BoxCommands(this, *m_document, *m_history, *m_boxes, *m_folders);
    TabDescriptions *descriptions = m_descriptions.get();
    // A replaced box recomposes only the box description, with false, the same argument that later
    // window activations use.
    connect(m_boxCommands, &BoxCommands::boxReplaced, descriptions,
            [descriptions] { descriptions->ComposeBox(false); });
    // The lambda reads the reference folder at the moment of use, so a folder chosen later is
    // honoured without rebuilding the output menu.
    m_outputMenu = new OutputMenu(this, *m_document, *m_folders, m_settings, [this] { return ReferenceFolder(); });
    m_csvImport = new CsvImportCommand(this, *m_document, *m_history, *m_folders, m_settings);
    m_optimizerCommands = new OptimizerCommands(this, *m_document, m_settings, m_menu->actionOptimizerExport);
    // Gets the program's own Data folder as well, where name lists can fall back to.
    m_directoryCommands = new DirectoryCommands(
        this, *m_document, *m_files, m_settings, [this] { return ReferenceFolder(); }, ProgramData());
}

// The views follow what the document says changed; no command refreshes
// them by hand.
void TMain::FollowDocument()
{
    // The tree subscribes to the document itself; the connections below cover the window's own
    // widgets.
    m_tree->Follow(*m_document);
    connect(m_document, &OrderDocument::fileNameChanged, this, &TMain::ShowTitle);
    // The window-modified flag is what turns the "[*]" in the title into a "*".
    connect(m_document, &OrderDocument::savedChanged, this, [this](bool saved) { setWindowModified(!saved); });
    // A reset order starts again from the first default panel and box names.
    connect(m_document, &OrderDocument::orderReset, this, &TMain::SetDefaultNames);
    // Every order change recomputes the price and the markup and refreshes the panel tab's list of
    // boxes to choose from.
    connect(m_document, &OrderDocument::orderChanged, this, [this] {
        ShowTotals();
        RefreshBoxChoice();
    });
    // Prices depend on the directories, so the totals are recomputed along with the combo boxes.
    connect(m_document, &OrderDocument::directoriesChanged, this, [this] {
        RefreshDirectoryCombos();
        ShowTotals();
    });
    connect(m_document, &OrderDocument::preferencesChanged, this, [this] {
        // The decimals also go onto the tool strip as its "Tag" property; the totals are
        // reformatted and the default names are taken again, because the name prefixes may have
        // changed.
        m_panel8->setProperty("Tag", Decimals());
        ShowTotals();
        SetDefaultNames();
    });
}

void TMain::BuildLayout()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    // No margins or spacing, so the tool strip sits flush against the splitter.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildToolStrip());

    m_splitter = new QSplitter(Qt::Horizontal, central);
    m_splitter->setObjectName(QStringLiteral("Splitter1"));
    m_splitter->addWidget(BuildTreeSide());
    m_splitter->addWidget(BuildTabSide());
    // When the window is resized, the extra width goes to the tree side, and the tab side keeps
    // its width.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    // Neither side can be dragged down to nothing; the tree keeps its minimum width of 100.
    m_splitter->setChildrenCollapsible(false);
    layout->addWidget(m_splitter, 1);
    setCentralWidget(central);

    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setMinimumWidth(250);
    m_note = new StatusNote(statusBar());
    // Stretch 1 lets the note take the status bar's whole free width.
    statusBar()->addWidget(m_note, 1);
}

QWidget *TMain::BuildToolStrip()
{
    m_panel8 = new QWidget(this);
    m_panel8->setObjectName(QStringLiteral("Panel8"));
    auto *strip = new QHBoxLayout(m_panel8);
    strip->setContentsMargins(4, 2, 4, 2);
    // The object names are kept stable because widgets are identified by them.
    m_buttonAddToOrder = FlatButton(m_panel8, QStringLiteral("SpeedButton5"), QStringLiteral("Добавить"),
                                    QStyle::SP_FileDialogNewFolder);
    m_buttonDeleteFromOrder =
        FlatButton(m_panel8, QStringLiteral("SpeedButton7"), QStringLiteral("Удалить"), QStyle::SP_TrashIcon);
    m_buttonChangePanel = FlatButton(m_panel8, QStringLiteral("SpeedButton8"), QStringLiteral("Изменить"),
                                     QStyle::SP_FileDialogDetailedView);
    strip->addWidget(m_buttonAddToOrder);
    strip->addWidget(m_buttonDeleteFromOrder);
    strip->addWidget(m_buttonChangePanel);
    strip->addSpacing(16);
    strip->addWidget(RedLabel(m_panel8, QStringLiteral("Label1"), QStringLiteral("Стоимость:")));
    // The price starts at "0" until the first ShowTotals.
    m_price = RedLabel(m_panel8, QStringLiteral("LPrice"), QStringLiteral("0"));
    strip->addWidget(m_price);
    strip->addSpacing(16);
    m_markup = RedLabel(m_panel8, QStringLiteral("LNac"), QStringLiteral("Наценка: 0"));
    strip->addWidget(m_markup);
    // The stretch keeps the buttons and labels packed to the left.
    strip->addStretch();
    return m_panel8;
}

QWidget *TMain::BuildTreeSide()
{
    auto *side = new QWidget(this);
    side->setObjectName(QStringLiteral("Panel2"));
    auto *layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *strip = new QHBoxLayout;
    m_buttonExpandAll =
        FlatButton(side, QStringLiteral("SpeedButton10"), QStringLiteral("Развернуть все"), QStyle::SP_ArrowDown);
    m_buttonCollapseAll =
        FlatButton(side, QStringLiteral("SpeedButton19"), QStringLiteral("Свернуть все"), QStyle::SP_ArrowUp);
    // Icons alone keep the strip narrow, so the tree can be made as narrow as the user likes.
    m_buttonExpandAll->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_buttonCollapseAll->setToolButtonStyle(Qt::ToolButtonIconOnly);
    strip->addWidget(m_buttonExpandAll);
    strip->addWidget(m_buttonCollapseAll);
    strip->addStretch();
    layout->addLayout(strip);

    m_tree = new OrderTree(side);
    // The 100 matches the floor that ApplyPanelWidth keeps for the left side.
    m_tree->setMinimumWidth(100);
    const QString hint = QStringLiteral("Перечень добавленных панелей/коробов (DEL-удалить)");
    m_tree->setToolTip(hint);
    m_tree->setStatusTip(hint);
    m_tree->setAccessibleName(QStringLiteral("Перечень добавленных панелей и коробов"));
    layout->addWidget(m_tree, 1);
    return side;
}

QWidget *TMain::BuildTabSide()
{
    m_panel1 = new QWidget(this);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    auto *layout = new QVBoxLayout(m_panel1);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pages = new QTabWidget(m_panel1);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->setDocumentMode(true);
    // Created without a parent; setWidget below hands each page to its scroll area, which then
    // owns it.
    m_panels = new PanelsTab;
    m_boxes = new BoxesTab;
    // The pages scroll, so the user can make the right part as narrow as he likes.
    const QPair<QWidget *, QString> pages[] = {{m_panels, QStringLiteral("Панели")},
                                               {m_boxes, QStringLiteral("Короба")}};
    // Index 0 is the panels tab and index 1 the boxes tab; AddToOrder, EnableChangeForPage and
    // ShowPanelsTab depend on this order.
    for (int i = 0; i < 2; ++i) {
        auto *scroll = new PageScroll(m_pages);
        // The names TabSheet1 and TabSheet2 are what StoreState saves as the active page and what
        // RestoreState turns back to.
        scroll->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
        // A resizable widget stretches the page to fill the view when there is room; scroll bars
        // appear only below the page's hint.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(pages[i].first);
        m_pages->addTab(scroll, pages[i].second);
    }
    layout->addWidget(m_pages);
    return m_panel1;
}

template <class Receiver, class Command>
void TMain::Serve(QAction *item, Receiver *receiver, Command command)
{
    item->setEnabled(true);
    // The receiver is the connection context, so the link ends if the receiver is destroyed first.
    connect(item, &QAction::triggered, receiver, command);
}

void TMain::ConnectMenu()
{
    const MainMenu &menu = *m_menu;
    // Each item is enabled and run through Serve; the optimizer export and the directory editors
    // are connected without it, so that other code keeps control of their enabled state.
    Serve(menu.actionOrderNew, m_files, &FileCommands::New);
    Serve(menu.actionOrderOpen, m_files, &FileCommands::Open);
    Serve(menu.actionOrderSave, m_files, &FileCommands::Save);
    Serve(menu.actionOrderSaveAs, m_files, &FileCommands::SaveAs);
    Serve(menu.actionQuit, this, &TMain::Quit);
    Serve(menu.actionAddToOrder, this, &TMain::AddToOrder);
    Serve(menu.actionDeleteFromOrder, m_panelCommands, &PanelCommands::Delete);
    Serve(menu.actionChangePanel, m_panelCommands, &PanelCommands::Change);
    Serve(menu.actionSettings, this, &TMain::EditSettings);
    Serve(menu.actionDescriptions, this, &TMain::EditDescriptions);
    Serve(menu.actionReferenceFolder, this, &TMain::ChooseReferenceFolder);
    Serve(menu.actionHelp, this, &TMain::ShowHelp);
    Serve(menu.actionAbout, this, &TMain::ShowAbout);
    Serve(menu.actionPartsList, m_outputMenu, &OutputMenu::PartsList);
    Serve(menu.actionStatistics, m_outputMenu, &OutputMenu::Statistics);
    Serve(menu.actionBoxesReport, m_outputMenu, &OutputMenu::Boxes);
    Serve(menu.actionMarkupsReport, m_outputMenu, &OutputMenu::Markups);
    Serve(menu.actionOptimizerLink, m_optimizerCommands, &OptimizerCommands::EditOptimizerLink);
    Serve(menu.actionFirstGenerationLinks, m_directoryCommands, &DirectoryCommands::EditLinks);
    Serve(menu.actionLabels, m_outputMenu, &OutputMenu::Labels);
    Serve(menu.actionCuttingDiagrams, m_outputMenu, &OutputMenu::CuttingDiagrams);
    Serve(menu.actionCsvExport, this, &TMain::ExportCsv);
    Serve(menu.actionCsvImport, m_csvImport, &CsvImportCommand::Run);
    // Enabled only while the optimizer's tables can be read.
    connect(menu.actionOptimizerExport, &QAction::triggered, m_optimizerCommands,
            &OptimizerCommands::ExportToOptimizer);
    ConnectDirectoryEditors();
}

// Enabled only while the reference folder is loaded (SetDirectoriesState).
void TMain::ConnectDirectoryEditors()
{
    const MainMenu &menu = *m_menu;
    // One row for each directory editor; a new editor needs a row here, and its enabled state
    // comes from SetDirectoriesState.
    const QPair<QAction *, void (DirectoryCommands::*)()> editors[] = {
        {menu.actionRuleDefaults, &DirectoryCommands::EditRuleDefaults},
        {menu.actionRules, &DirectoryCommands::EditRules},
        {menu.actionColorSchemes, &DirectoryCommands::EditColorSchemes},
        {menu.actionAreaMarkUps, &DirectoryCommands::EditAreaMarkUps},
        {menu.actionBoxMarkUps, &DirectoryCommands::EditBoxMarkUps},
        {menu.actionFittings, &DirectoryCommands::EditFittings},
        {menu.actionMaterials, &DirectoryCommands::EditMaterials},
        {menu.actionEdgings, &DirectoryCommands::EditEdgings},
        {menu.actionGroove, &DirectoryCommands::EditGroove},
        {menu.actionSheets, &DirectoryCommands::EditSheets},
        {menu.actionOffcuts, &DirectoryCommands::EditOffcuts},
        {menu.actionEdgeTypes, &DirectoryCommands::EditEdgeTypes},
        {menu.actionMaterialTypes, &DirectoryCommands::EditMaterialTypes},
        {menu.actionColours, &DirectoryCommands::EditColours},
    };
    for (const auto &[item, editor] : editors)
        connect(item, &QAction::triggered, m_directoryCommands, editor);
}

void TMain::ConnectCommands()
{
    ConnectMenu();
    // The tool strip's buttons run the same commands as the menu items they stand beside.
    connect(m_buttonAddToOrder, &QToolButton::clicked, this, &TMain::AddToOrder);
    connect(m_buttonDeleteFromOrder, &QToolButton::clicked, m_panelCommands, &PanelCommands::Delete);
    connect(m_buttonChangePanel, &QToolButton::clicked, m_panelCommands, &PanelCommands::Change);
    connect(m_buttonExpandAll, &QToolButton::clicked, m_tree, &QTreeView::expandAll);
    connect(m_buttonCollapseAll, &QToolButton::clicked, m_tree, &QTreeView::collapseAll);
    // Del in the tree deletes as the tool strip's "Удалить" does, and a load request from the tree
    // goes to the panel commands.
    connect(m_tree, &OrderTree::deletePressed, m_panelCommands, &PanelCommands::Delete);
    connect(m_tree, &OrderTree::loadRequested, m_panelCommands, &PanelCommands::LoadFromNode);
    // Built after the buttons exist, because the tree menu's expand and collapse items click them.
    BuildTreeMenu();
    // A panel loaded from the tree is edited on the panels tab, so that tab is brought forward.
    connect(m_panelCommands, &PanelCommands::panelLoaded, this, &TMain::ShowPanelsTab);
    connect(m_pages, &QTabWidget::currentChanged, this, &TMain::EnableChangeForPage);
    connect(m_boxes, &BoxesTab::ruleSelected, m_boxCommands, &BoxCommands::RuleSelected);
    // Defaults asked for from the boxes tab are applied with true; EditSettings passes the podst
    // setting instead.
    connect(m_boxes, &BoxesTab::defaultsRequested, this, [this] { m_boxCommands->ApplyDefaults(true); });
    connect(m_boxes, &BoxesTab::compositionActivated, m_boxCommands, &BoxCommands::EditCount);
    // The box buffer's requests all go to the box commands; the buffer itself does not change the
    // document.
    BoxBuffer *buffer = m_boxes->Buffer();
    connect(buffer, &BoxBuffer::putRequested, m_boxCommands, &BoxCommands::Put);
    connect(buffer, &BoxBuffer::overwriteRequested, m_boxCommands, &BoxCommands::Overwrite);
    connect(buffer, &BoxBuffer::deleteRequested, m_boxCommands, &BoxCommands::DeleteLine);
    connect(buffer, &BoxBuffer::clearRequested, m_boxCommands, &BoxCommands::Clear);
    connect(buffer, &BoxBuffer::saveRequested, m_boxCommands, &BoxCommands::SaveAs);
    connect(buffer, &BoxBuffer::openRequested, m_boxCommands, &BoxCommands::Open);
    connect(buffer, &BoxBuffer::unfoldRequested, m_boxCommands, &BoxCommands::Unfold);
    connect(buffer, &BoxBuffer::lineActivated, m_boxCommands, &BoxCommands::LoadLine);
    // Written files and imports are all reported through the same status note.
    connect(m_boxCommands, &BoxCommands::fileWritten, this, &TMain::ShowWritten);
    connect(m_outputMenu, &OutputMenu::fileWritten, this, &TMain::ShowWritten);
    connect(m_optimizerCommands, &OptimizerCommands::fileWritten, this, &TMain::ShowWritten);
    connect(m_csvImport, &CsvImportCommand::imported, this, &TMain::ShowWritten);
    // Enter in the tab's fields adds, also while a text field has the focus:
    // the window sees the key before its controls do (eventFilter).
    qApp->installEventFilter(this);
}

// The rows' menu offers what the row's keys, the tool strip and the menu
// "Редактирование" do to it.
void TMain::BuildTreeMenu()
{
    // The menu is a child of the tree and is destroyed with it.
    auto *menu = new QMenu(m_tree);
    menu->setObjectName(QStringLiteral("TreeMenu"));
    menu->addAction(m_tree->LoadAction());
    menu->addAction(m_menu->actionChangePanel);
    menu->addAction(m_menu->actionDeleteFromOrder);
    menu->addSeparator();
    for (QToolButton *button : {m_buttonExpandAll, m_buttonCollapseAll})
        connect(menu->addAction(button->text()), &QAction::triggered, button, &QToolButton::click);
    // A box row has nothing to load.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        const QModelIndex row = m_tree->currentIndex();
        // With no current row, or with a box row, the load action is disabled.
        m_tree->LoadAction()->setEnabled(row.isValid() && !OrderTree::IsBox(row));
    });
    m_tree->SetMenu(menu);
}

bool TMain::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sits on the whole application, so anything that is not a key press on a widget
    // passes straight on.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QMainWindow::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    // Dialogs are separate windows, so Enter in them keeps its normal meaning; only Enter inside
    // this window goes on to the steps below.
    if (!EnterKey::IsEnter(*static_cast<QKeyEvent *>(event)) || widget->window() != this)
        return QMainWindow::eventFilter(watched, event);
    // When EnterKey::PressButton reports that it handled Enter for this widget, the key is
    // consumed and nothing is added.
    if (EnterKey::PressButton(widget))
        return true;
    // The order tree, the composition, the buffer and the menu bar give Enter
    // a meaning of their own.
    if (qobject_cast<QAbstractItemView *>(widget) || qobject_cast<QMenuBar *>(widget))
        return QMainWindow::eventFilter(watched, event);
    // Consumed, so the field that had the focus does not also act on Enter.
    AddToOrder();
    return true;
}

void TMain::CreateDialogs()
{
    m_pathToSpr = new TPathToSpr(m_dataHome, this);
    // The stored folder text is set before anything calls ReferenceFolder.
    m_pathToSpr->SetFolderText(m_settings.Value(SettingKeys::ReferenceFolderText));
    m_about = new TAboutBox(this);
    m_help = new HelpWindow(this);
    m_settDescr = new TSettDescr(m_descriptions->Settings(), this);
    m_sett = new TSett(m_settings, this);
    const TSett::Values stored = m_sett->Stored();
    // Starts from the preferences in force and takes four fields from the stored settings; the
    // decimals stay as they are here until RestoreState sets them.
    OrderDocument::Preferences preferences = m_document->InForce();
    preferences.constName = stored.constName;
    preferences.constKorobName = stored.constKorobName;
    preferences.podst = stored.podst;
    preferences.output = stored.output;
    m_document->SetPreferences(preferences);
    // Called after the preferences are set, and decides whether the optimizer export item is
    // enabled.
    m_optimizerCommands->EnableExportIfReadable();
}

const TPanelList &TMain::Order() const
{
    return m_document->Order();
}

const ReferenceDirectories &TMain::Directories() const
{
    return m_document->Directories();
}

const QString &TMain::OrderFileName() const
{
    return m_document->FileName();
}

const QStringList &TMain::RecentFiles() const
{
    // The reopen menu's list in memory, which can differ from what the settings file holds until
    // StoreState writes it.
    return m_reopen->Paths();
}

void TMain::ShowTitle(const QString &path)
{
    // An empty path means an order never saved, which is shown as "Безымянный".
    const QString shown = path.isEmpty() ? QStringLiteral("Безымянный") : path;
    // The toolkit shows "[*]" as "*" while the order has unsaved changes.
    setWindowTitle(QStringLiteral("Ральвекс 3 - \"%1\"[*]").arg(shown));
}

QString TMain::ReferenceFolder() const
{
    // Built from the dialog's current text and dataHome; ChooseReferenceFolder restores the text
    // if the dialog is cancelled, so an unaccepted edit is not used.
    return ProgramFolders::ReferenceFolder(m_pathToSpr->FolderText(), m_dataHome);
}

int TMain::Decimals() const
{
    return m_document->InForce().decimals;
}

void TMain::SetDirectoriesState(bool loaded)
{
    // Both the submenu and its menu-bar entry are switched, and so is each item, so a disabled
    // item cannot be triggered even through its own shortcut.
    m_menu->menuDirectories->setEnabled(loaded);
    m_menu->menuDirectories->menuAction()->setEnabled(loaded);
    for (QAction *item : m_menu->DirectoryItems())
        item->setEnabled(loaded);
}

bool TMain::LoadDirectories()
{
    // The reference folder is resolved once per load and read again only to name a failed file.
    const DirectoryLoadReport report = m_document->LoadDirectories(ReferenceFolder());
    m_directoriesLoaded = report.IsOk();
    SetDirectoriesState(report.IsOk());
    // The stamps are recorded whether or not the load succeeded.
    m_directoryCommands->RecordStamps();
    // The warning names the path of the first file that failed; emptying the directories after a
    // failure is left to ReloadDirectories.
    if (!report.IsOk())
        MessageBox::Warning(
            this, DirectoriesNotFound + QStringLiteral("\n\n")
                      + MessageBox::FileProblem(ReferenceDirectories::FilePath(ReferenceFolder(), report.failedFile),
                                                report.failure));
    return report.IsOk();
}

// The lists come from the reference folder, where their editors write them;
// the program's own "Data" stands in for a list the folder does not have.
void TMain::LoadNameLists()
{
    const QString folder = ReferenceFolder();
    // Each name list that failed gets its own error box, with its path resolved in the folder or
    // in the program's Data; lists that loaded are kept.
    for (const auto &[file, status] : m_document->LoadNameLists(folder, ProgramData())) {
        if (!status)
            MessageBox::Error(
                this, MessageBox::FileProblem(ReferenceDirectories::NameListPath(folder, ProgramData(), file), status));
    }
    // Recorded again once the name lists are read, after LoadDirectories has already recorded them
    // once.
    m_directoryCommands->RecordStamps();
}

QString TMain::ProgramData() const
{
    return QDir(m_dataHome).filePath(QStringLiteral("Data"));
}

void TMain::RestoreState()
{
    // A refused settings file is reported together with the note that it will not be overwritten.
    if (m_settings.Refused())
        MessageBox::Error(this, MessageBox::FileProblem(m_settings.Path(), m_settings.LoadStatus())
                                    + QStringLiteral("\n\n") + SettingsLeftAlone);
    // When no geometry is stored, as on a first start, the window is sized to its contents
    // instead.
    if (!WindowState::Restore(this, m_settings, WindowState::MainWindowKeys()))
        FitFirstStart();
    const int decimals = m_settings.IntValue(SettingKeys::Decimals);
    OrderDocument::Preferences preferences = m_document->InForce();
    // Only 1 to 10 decimals are accepted; a stored 0, a missing value read as 0, or 12 all fall
    // back to 2.
    preferences.decimals = decimals >= 1 && decimals <= 10 ? decimals : 2;
    m_document->SetPreferences(preferences);
    TurnToStoredPage(m_pages, m_settings.Value(SettingKeys::ActivePage));
    // Called directly because currentChanged does not fire when the stored page is the first tab,
    // which is already current.
    EnableChangeForPage();
    // At most RecentFiles::kLimit paths are read from the history.
    m_reopen->SetPaths(m_settings.List(SettingKeys::History, RecentFiles::kLimit));
}

// Without a stored place the window opens as large as its controls ask,
// both tabs and the box buffer in full, but never larger than the screen
// less room for the title bar, and never smaller than its old initial size.
void TMain::FitFirstStart()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    constexpr int kTitleBar = 40;
    const QRect available = screen->availableGeometry();
    // Polishing first applies the style, so the size hints include its margins and fonts.
    ensurePolished();
    const QSize wanted = sizeHint().expandedTo(QSize(710, 438));
    // On an available area of 1920x1040 with a hint of 900x1200, the window becomes 900x1000; a
    // hint of 600x300 is first raised to 710x438.
    resize(wanted.boundedTo(available.size() - QSize(0, kTitleBar)));
    move(available.center() - rect().center());
}

void TMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Everything below runs on the first show only; later shows, such as restoring from minimized,
    // leave the user's layout alone.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    ApplyPanelWidth();
    if (m_settings.Contains(SettingKeys::BoxFieldsHeight))
        m_boxes->SetFieldsHeight(m_settings.IntValue(SettingKeys::BoxFieldsHeight));
    // Composition starts only now, as BuildCommands intended when it held it.
    m_descriptions->SetHeld(false);
}

// The splitter shares out its width only once the window has its size, so
// the stored width of the right panel is applied when the window first shows.
void TMain::ApplyPanelWidth()
{
    // A stored width below 100 is raised to 100; without a stored width, the right panel's own
    // hint is used.
    const int width = m_settings.Contains(SettingKeys::RightPanelWidth)
                          ? qMax(100, m_settings.IntValue(SettingKeys::RightPanelWidth))
                          : m_panel1->sizeHint().width();
    const int total = m_splitter->width() - m_splitter->handleWidth();
    // With a 1000-pixel splitter, a 5-pixel handle and a stored width of 300, the sizes are 695
    // and 300; the left side never gets less than 100.
    m_splitter->setSizes({qMax(100, total - width), width});
}

QStringList TMain::StoredRecentFiles() const
{
    // A separate Settings object on the same path, so reading it does not disturb the values in
    // memory.
    Settings stored(m_settings.Path());
    // When the settings were refused at start or the file cannot be loaded now, the result is an
    // empty list.
    if (m_settings.Refused() || !stored.Load())
        return {};
    return stored.List(SettingKeys::History, RecentFiles::kLimit);
}

void TMain::StoreState()
{
    // Must come before SetList below, which overwrites the history with the menu's paths.
    m_reopen->TakeStored();
    WindowState::Store(this, m_settings, WindowState::MainWindowKeys());
    m_settings.SetValue(SettingKeys::Decimals, Decimals());
    m_settings.SetValue(SettingKeys::RightPanelWidth, m_panel1->width());
    // The page is stored by the scroll area's object name, TabSheet1 or TabSheet2, which
    // TurnToStoredPage matches.
    m_settings.SetValue(SettingKeys::ActivePage, m_pages->currentWidget()->objectName());
    m_settings.SetValue(SettingKeys::ReferenceFolderText, m_pathToSpr->FolderText());
    m_settings.SetList(SettingKeys::History, m_reopen->Paths());
    StoredDescriptions::Store(m_descriptions->Settings(), m_settings);
    m_settings.SetValue(SettingKeys::BoxFieldsHeight, m_boxes->FieldsHeight());
    // All the values are set first and the file is written once at the end.
    SettingsFile::Save(this, m_settings);
}

void TMain::ShowTotals()
{
    const Costing::Totals totals =
        Costing::OrderTotals(m_document->Order(), m_document->Directories().Paz.Price, Decimals());
    m_price->setText(totals.price);
    // Any problem text that Costing reports is shown as the tooltip on both labels.
    m_price->setToolTip(totals.problem);
    m_markup->setText(totals.markup);
    m_markup->setToolTip(totals.problem);
}

// Only unsaved changes are asked about; a save that did not complete (the
// file dialog cancelled, the disk full) keeps the window open with the order.
void TMain::closeEvent(QCloseEvent *event)
{
    // The order is asked about first and the box buffer second; if either is refused, the window
    // stays open and nothing is stored.
    if (!m_files->MayDropOrder(SaveBeforeExit) || !m_boxCommands->MayCloseWithBuffer()) {
        event->ignore();
        return;
    }
    StoreState();
    // There is no keeper when the recovery copy could not be started.
    if (m_recoveryKeeper)
        m_recoveryKeeper->Finish();
    event->accept();
}

void TMain::KeepRecoveryCopy(const QString &folder)
{
    m_recoveryCopy = std::make_unique<RecoveryCopy>(folder);
    // If the copy cannot be started, it is dropped and no keeper is made, so closeEvent has
    // nothing to finish.
    if (const Status started = m_recoveryCopy->Start(); !started) {
        m_recoveryCopy.reset();
        MessageBox::Warning(this, RecoveryNotKept + started.Text());
        return;
    }
    // The keeper watches the document and writes its changes into the copy.
    m_recoveryKeeper = std::make_unique<RecoveryKeeper>(*m_document, *m_recoveryCopy);
    // Said once: a disk that stays full would say it at every step.
    connect(m_recoveryKeeper.get(), &RecoveryKeeper::writeFailed, this, [this](const Status &status) {
        if (m_recoveryFailureShown)
            return;
        m_recoveryFailureShown = true;
        MessageBox::Warning(this, RecoveryNotKept + status.Text());
    });
    // Offered only after the keeper is connected, so whatever the copy left is offered back
    // through the same keeper.
    RecoveryQuestion::Offer(this, *m_document, *m_recoveryKeeper, folder);
}

void TMain::Quit()
{
    // Goes through closeEvent, so quitting from the menu asks the same questions as closing the
    // window.
    close();
}

void TMain::ChooseReferenceFolder()
{
    // The order must be closed before the folder can change, because the directories it depends on
    // will be replaced.
    if (!m_files->CloseOrderBeforeEdit())
        return;
    const QString remembered = m_pathToSpr->FolderText();
    if (m_pathToSpr->exec() != QDialog::Accepted) {
        // The dialog may have edited the text before it was cancelled, so the previous text is put
        // back.
        m_pathToSpr->SetFolderText(remembered);
        return;
    }
    m_settings.SetValue(SettingKeys::ReferenceFolderText, m_pathToSpr->FolderText());
    // Saved at once, so the chosen folder survives even if the program does not close normally.
    SettingsFile::Save(this, m_settings);
    ReloadDirectories();
}

bool TMain::ReloadDirectories()
{
    const bool loaded = LoadDirectories();
    if (!loaded)
        m_document->EmptyDirectoriesAfterFailedLoad();
    // The name lists are read whether or not the directories loaded, because they can fall back to
    // the program's Data.
    LoadNameLists();
    return loaded;
}

void TMain::ShowHelp()
{
    const QString helpFile = QDir(m_programFolder).filePath(QStringLiteral("Ralvex3.html"));
    // The page is looked for in the program folder, not in the data folder.
    if (!m_help->Open(helpFile, HelpTopic))
        MessageBox::Error(this, QStringLiteral("Файл справки не найден: %1").arg(QDir::toNativeSeparators(helpFile)));
}

void TMain::ShowAbout()
{
    m_about->exec();
}

void TMain::EditSettings()
{
    const OrderDocument::Preferences &now = m_document->InForce();
    TSett::Values values{now.decimals, now.constName, now.constKorobName, now.podst, now.output};
    // Nothing changes when Edit returns false.
    if (!m_sett->Edit(&values))
        return;
    // The box defaults are applied before the new preferences are set.
    m_boxCommands->ApplyDefaults(values.podst);
    m_document->SetPreferences({values.decimals, values.constName, values.constKorobName, values.podst, values.output});
}

void TMain::AddToOrder()
{
    // Any tab other than the first adds a box.
    if (m_pages->currentIndex() != 0)
        m_boxCommands->Add();
    else
        m_panelCommands->Add();
}

void TMain::EditDescriptions()
{
    // The dialog's result is not checked: both descriptions are recomposed and saved in either
    // case.
    m_settDescr->Run();
    m_descriptions->ComposePanel(true);
    m_descriptions->ComposeBox(true);
    StoredDescriptions::Store(m_descriptions->Settings(), m_settings);
    SettingsFile::Save(this, m_settings);
}

void TMain::EnableChangeForPage()
{
    const bool panels = m_pages->currentIndex() == 0;
    // The button and its menu item are switched together, so the two cannot disagree.
    m_buttonChangePanel->setEnabled(panels);
    m_menu->actionChangePanel->setEnabled(panels);
}

void TMain::ExportCsv()
{
    const QString path = CsvExportCommand::Run(this, m_document->Order(), m_document->InForce().output.cutSize,
                                               *m_folders, m_document->FileName());
    // An empty path means nothing was written, and then no note is shown.
    if (!path.isEmpty())
        ShowWritten(QStringLiteral("Раскрой выгружен в CSV: ") + QDir::toNativeSeparators(path));
}

void TMain::ShowWritten(const QString &note)
{
    m_note->Show(note);
}

void TMain::ShowPanelsTab()
{
    // currentChanged fires only when the index changes, so the button state is also set directly.
    m_pages->setCurrentIndex(0);
    EnableChangeForPage();
}

void TMain::RefreshBoxChoice()
{
    m_panels->SetBoxChoice(m_document->Order().BoxNames());
}

void TMain::RefreshDirectoryCombos()
{
    const ReferenceDirectories &directories = m_document->Directories();
    QStringList schemes;
    // The scheme names keep the directory's order, while the rule names are passed sorted.
    for (int i = 0; i < directories.Shems.Count(); ++i)
        schemes.append(directories.Shems.Item(i).Name);
    m_panels->FillChoices(schemes, directories.MaterialTypes, directories.EdgeTypes);
    m_boxes->FillChoices(schemes, directories.Rules.SortedRuleNames());
}

void TMain::SetDefaultNames()
{
    const OrderDocument::Preferences &preferences = m_document->InForce();
    // Each name is the order's next free name for the prefix in the preferences.
    m_panels->SetPanelName(m_document->Order().NextPanelName(preferences.constName));
    m_boxes->SetBoxName(m_document->Order().NextBoxName(preferences.constKorobName));
}

void TMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // m_panels guards against change events that arrive during construction, before BuildLayout
    // has made the tabs.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_panels) {
        // Runs on every activation of this window, including when the user comes back from another
        // window.
        m_panels->SelectLoose();
        // The first activation follows the start, when nothing has changed yet.
        if (m_activatedOnce)
            m_descriptions->ComposeBox(false);
        m_activatedOnce = true;
    }
}
