#include "TMain.h"

#include "AppIcon.h"
#include "HelpWindow.h"
#include "MainMenu.h"
#include "MessageBox.h"
#include "TAboutBox.h"
#include "TPathToSpr.h"
#include "WindowState.h"
#include "app/CloseOrderStep.h"
#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "costing/Costing.h"
#include "model/OrderOpening.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QToolButton *FlatButton(QWidget *parent, const QString &name, const QString &caption, QStyle::StandardPixmap glyph)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setIcon(parent->style()->standardIcon(glyph));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setToolTip(caption);
    button->setStatusTip(caption);
    return button;
}

QLabel *RedLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    return label;
}

} // namespace

TMain::TMain(Settings &settings, const QString &programFolder, const QString &dataHome, QWidget *parent)
    : QMainWindow(parent)
    , m_settings(settings)
    , m_programFolder(programFolder)
    , m_dataHome(dataHome)
{
    setObjectName(QStringLiteral("Main"));
    setWindowIcon(AppIcon::Icon());
    m_order.MarkUps = &m_directories.MarkUps;
    m_menu = new MainMenu(menuBar(), this);
    BuildLayout();
    ConnectMenu();
    SetOrderFile(QString());
    resize(710, 438);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TMain::BuildLayout()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildToolStrip());

    m_splitter = new QSplitter(Qt::Horizontal, central);
    m_splitter->setObjectName(QStringLiteral("Splitter1"));
    m_splitter->addWidget(BuildTreeSide());
    m_splitter->addWidget(BuildTabSide());
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    m_splitter->setChildrenCollapsible(false);
    layout->addWidget(m_splitter, 1);
    setCentralWidget(central);

    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setMinimumWidth(250);
}

QWidget *TMain::BuildToolStrip()
{
    m_panel8 = new QWidget(this);
    m_panel8->setObjectName(QStringLiteral("Panel8"));
    auto *strip = new QHBoxLayout(m_panel8);
    strip->setContentsMargins(4, 2, 4, 2);
    strip->addWidget(FlatButton(m_panel8, QStringLiteral("SpeedButton5"), QStringLiteral("Добавить"),
                                QStyle::SP_FileDialogNewFolder));
    strip->addWidget(FlatButton(m_panel8, QStringLiteral("SpeedButton7"), QStringLiteral("Удалить"),
                                QStyle::SP_TrashIcon));
    strip->addWidget(FlatButton(m_panel8, QStringLiteral("SpeedButton8"), QStringLiteral("Изменить"),
                                QStyle::SP_FileDialogDetailedView));
    strip->addSpacing(16);
    strip->addWidget(RedLabel(m_panel8, QStringLiteral("Label1"), QStringLiteral("Стоимость:")));
    m_price = RedLabel(m_panel8, QStringLiteral("LPrice"), QStringLiteral("0"));
    strip->addWidget(m_price);
    strip->addSpacing(16);
    m_markup = RedLabel(m_panel8, QStringLiteral("LNac"), QStringLiteral("Наценка: 0"));
    strip->addWidget(m_markup);
    strip->addStretch();
    // The order commands arrive with the order; until then they do nothing.
    for (auto *button : m_panel8->findChildren<QToolButton *>())
        button->setEnabled(false);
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
    auto *expand = FlatButton(side, QStringLiteral("SpeedButton10"), QStringLiteral("Развернуть все"),
                              QStyle::SP_ArrowDown);
    auto *collapse = FlatButton(side, QStringLiteral("SpeedButton19"), QStringLiteral("Свернуть все"),
                                QStyle::SP_ArrowUp);
    // Icons alone keep the strip narrow, so the tree can be made as narrow as the user likes.
    expand->setToolButtonStyle(Qt::ToolButtonIconOnly);
    collapse->setToolButtonStyle(Qt::ToolButtonIconOnly);
    connect(expand, &QToolButton::clicked, this, &TMain::SpeedButton10Click);
    connect(collapse, &QToolButton::clicked, this, &TMain::SpeedButton19Click);
    strip->addWidget(expand);
    strip->addWidget(collapse);
    strip->addStretch();
    layout->addLayout(strip);

    m_tree = new QTreeWidget(side);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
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
    auto *panels = new QWidget(m_pages);
    panels->setObjectName(QStringLiteral("TabSheet1"));
    auto *boxes = new QWidget(m_pages);
    boxes->setObjectName(QStringLiteral("TabSheet2"));
    m_pages->addTab(panels, QStringLiteral("Панели"));
    m_pages->addTab(boxes, QStringLiteral("Короба"));
    layout->addWidget(m_pages);
    return m_panel1;
}

void TMain::ConnectMenu()
{
    const QPair<QString, void (TMain::*)()> handlers[] = {
        {QStringLiteral("N6"), &TMain::N6Click},
        {QStringLiteral("N33"), &TMain::N33Click},
        {QStringLiteral("N32"), &TMain::N32Click},
        {QStringLiteral("N8"), &TMain::N8Click},
    };
    for (const auto &[name, handler] : handlers) {
        QAction *action = m_menu->Action(name);
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, handler);
    }
}

void TMain::CreateDialogs()
{
    m_pathToSpr = new TPathToSpr(this);
    m_pathToSpr->SetFolderText(m_settings.Value(SettingKeys::ReferenceFolderText));
    m_about = new TAboutBox(this);
    m_help = new HelpWindow(this);
}

void TMain::SetOrderFile(const QString &path)
{
    m_orderFileName = path;
    const QString shown = path.isEmpty() ? QStringLiteral("Безымянный") : path;
    setWindowTitle(QStringLiteral("Ральвекс 3 - \"%1\"").arg(shown));
}

QString TMain::ReferenceFolder() const
{
    return ProgramFolders::ReferenceFolder(m_pathToSpr->FolderText(), m_dataHome);
}

int TMain::Decimals() const
{
    return m_panel8->property("Tag").toInt();
}

void TMain::SetDirectoriesState(bool loaded)
{
    m_menu->Menu(QStringLiteral("N9"))->setEnabled(loaded);
    m_menu->Menu(QStringLiteral("N9"))->menuAction()->setEnabled(loaded);
}

bool TMain::LoadDirectories()
{
    const DirectoryLoadReport report = m_directories.LoadAll(ReferenceFolder());
    SetDirectoriesState(report.IsOk());
    if (!report.IsOk())
        MessageBox::Warning(this, DirectoriesNotFound);
    return report.IsOk();
}

void TMain::LoadNameLists()
{
    const QString folder = QDir(m_dataHome).filePath(QStringLiteral("Data"));
    for (const auto &[file, status] : m_directories.LoadNameLists(folder)) {
        if (!status)
            MessageBox::Error(this, status.Message());
    }
}

void TMain::RestoreState()
{
    WindowState::Restore(this, m_settings, WindowState::MainWindowKeys());
    const int decimals = m_settings.IntValue(SettingKeys::Decimals);
    m_panel8->setProperty("Tag", decimals >= 1 && decimals <= 10 ? decimals : 2);
    QWidget *page = m_pages->findChild<QWidget *>(m_settings.Value(SettingKeys::ActivePage));
    if (page)
        m_pages->setCurrentWidget(page);
}

void TMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    ApplyPanelWidth();
}

// The splitter shares out its width only once the window has its size, so
// the stored width of the right panel is applied when the window first shows.
void TMain::ApplyPanelWidth()
{
    const int width = qMax(100, m_settings.IntValue(SettingKeys::RightPanelWidth));
    const int total = m_splitter->width() - m_splitter->handleWidth();
    m_splitter->setSizes({qMax(100, total - width), width});
}

void TMain::StoreState()
{
    WindowState::Store(this, m_settings, WindowState::MainWindowKeys());
    m_settings.SetValue(SettingKeys::Decimals, Decimals());
    m_settings.SetValue(SettingKeys::RightPanelWidth, m_panel1->width());
    m_settings.SetValue(SettingKeys::ActivePage, m_pages->currentWidget()->objectName());
    m_settings.SetValue(SettingKeys::ReferenceFolderText, m_pathToSpr->FolderText());
    const Status saved = m_settings.Save();
    if (!saved)
        qWarning("%s", qUtf8Printable(saved.Message()));
}

int TMain::OrderPanelCount() const
{
    return m_order.Count();
}

void TMain::ShowTotals()
{
    const Costing::Totals totals = Costing::ShowTotals(m_order, m_directories.Paz.Price, Decimals());
    m_price->setText(totals.price);
    m_markup->setText(totals.markup);
}

bool TMain::SaveOrder()
{
    m_orderSaved = false;
    // An untitled order needs a name first; the save dialog is not there yet.
    if (m_orderFileName.isEmpty() || OrderOpening::IsFirstGenerationName(m_orderFileName))
        return false;
    const Status saved = m_order.Save(m_orderFileName);
    if (!saved)
        MessageBox::Error(this, saved.Message());
    m_orderSaved = saved.IsOk();
    return m_orderSaved;
}

bool TMain::CloseOrderBeforeEdit()
{
    CloseOrderStep step;
    step.panelCount = [this] { return OrderPanelCount(); };
    step.confirm = [this](const QString &question) {
        return MessageBox::Question(this, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    step.save = [this] { return SaveOrder(); };
    step.closeOrder = [this] {
        m_order.Clear();
        m_tree->clear();
        SetOrderFile(QString());
    };
    return step.Run();
}

void TMain::closeEvent(QCloseEvent *event)
{
    if (OrderPanelCount() > 0) {
        const auto answer =
            MessageBox::Question(this, SaveBeforeExit, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel) {
            event->ignore();
            return;
        }
        if (answer == QMessageBox::Yes)
            SaveOrder();
    }
    StoreState();
    event->accept();
}

void TMain::N6Click()
{
    close();
}

void TMain::N33Click()
{
    if (!CloseOrderBeforeEdit())
        return;
    const QString remembered = m_pathToSpr->FolderText();
    if (m_pathToSpr->exec() != QDialog::Accepted) {
        m_pathToSpr->SetFolderText(remembered);
        return;
    }
    m_settings.SetValue(SettingKeys::ReferenceFolderText, m_pathToSpr->FolderText());
    (void)m_settings.Save();
    if (!LoadDirectories())
        m_directories.EmptyAfterFailedLoad();
    ShowTotals();
}

void TMain::N32Click()
{
    const QString helpFile = QDir(m_programFolder).filePath(QStringLiteral("Ralvex3.html"));
    if (!m_help->Open(helpFile, HelpTopic))
        MessageBox::Error(this, QStringLiteral("Файл справки не найден: %1").arg(QDir::toNativeSeparators(helpFile)));
}

void TMain::N8Click()
{
    m_about->exec();
}

void TMain::SpeedButton10Click()
{
    m_tree->expandAll();
}

void TMain::SpeedButton19Click()
{
    m_tree->collapseAll();
}
