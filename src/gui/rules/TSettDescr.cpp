/*
 * Edits the description settings in two tabs, panels and boxes, each built by BuildPage as a pair
 * of lists with move and reorder buttons, a separator field and an automatic checkbox. Each Page
 * keeps a pointer to its DescriptionSetup inside the settings held by reference, and every handler
 * writes into it at once, so nothing is committed on OK or undone on Cancel. Run refills both
 * pages from the settings through Show before exec. Move and Shift rebuild the setup's lists from
 * the widgets after each change, and Move then lets UpdateButtons set which buttons can act.
 */
#include "TSettDescr.h"

#include <QCheckBox>
#include "gui/widgets/DialogButtons.h"
#include "gui/widgets/StoredPage.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The symbol captions say little, so the hint serves as both the tooltip and the accessible name;
// 40 pixels is wide enough for two arrows.
QPushButton *Button(QWidget *parent, const QString &name, const QString &caption, const QString &hint)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setMaximumWidth(40);
    return button;
}

// Texts in row order; this is how the widgets' contents go back into the setup after a move.
QStringList Items(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->item(i)->text());
    return items;
}

} // namespace

TSettDescr::TSettDescr(DescriptionSettings &settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_pages(new QTabWidget(this))
{
    setObjectName(QStringLiteral("SettDescr"));
    setWindowTitle(QStringLiteral("Установка описаний"));
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    // The tab's object name is what activePage stores; the prefixes P and K keep the child widget
    // names of the two pages apart.
    QWidget *panels = BuildPage(&m_panels, &settings.panels, QStringLiteral("P"));
    panels->setObjectName(QStringLiteral("TabSheet1"));
    m_pages->addTab(panels, QStringLiteral("Панели"));
    QWidget *boxes = BuildPage(&m_boxes, &settings.boxes, QStringLiteral("K"));
    boxes->setObjectName(QStringLiteral("TabSheet2"));
    m_pages->addTab(boxes, QStringLiteral("Короба"));
    // Connected only after both tabs are added: adding the first tab makes it current and emits
    // currentChanged, which would otherwise overwrite the stored page before Run turns to it.
    connect(m_pages, &QTabWidget::currentChanged, this,
            [this] { m_settings.activePage = m_pages->currentWidget()->objectName(); });

    auto *buttons = DialogButtons(this, QStringLiteral("OKBtn"), QStringLiteral("CancelBtn"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addWidget(buttons);
}

QWidget *TSettDescr::BuildPage(Page *page, DescriptionSetup *setup, const QString &prefix)
{
    auto *widget = new QWidget(m_pages);
    // The handlers below capture page, which points at m_panels or m_boxes, members that live as
    // long as the dialog.
    page->setup = setup;
    page->available = new QListWidget(widget);
    page->available->setObjectName(prefix + QStringLiteral("Src"));
    page->output = new QListWidget(widget);
    page->output->setObjectName(prefix + QStringLiteral("Dst"));
    // Lists are named by their own names only, not by their labels.
    page->available->setAccessibleName(QStringLiteral("Доступные параметры"));
    page->output->setAccessibleName(QStringLiteral("Выводить параметры"));
    page->separator = new QLineEdit(widget);
    page->separator->setObjectName(prefix + QStringLiteral("Razd"));
    page->automatic = new QCheckBox(QStringLiteral("Применять автоматически"), widget);
    page->automatic->setObjectName(prefix + QStringLiteral("Check"));
    page->add =
        Button(widget, prefix + QStringLiteral("Add"), QStringLiteral(">"), QStringLiteral("Выводить параметр"));
    page->addAll =
        Button(widget, prefix + QStringLiteral("AddAll"), QStringLiteral(">>"), QStringLiteral("Выводить все"));
    page->remove =
        Button(widget, prefix + QStringLiteral("Remove"), QStringLiteral("<"), QStringLiteral("Не выводить параметр"));
    page->removeAll = Button(widget, prefix + QStringLiteral("RemoveAll"), QStringLiteral("<<"),
                             QStringLiteral("Не выводить ничего"));
    page->up = Button(widget, prefix + QStringLiteral("Up"), QStringLiteral("↑"), QStringLiteral("Выше"));
    page->down = Button(widget, prefix + QStringLiteral("Down"), QStringLiteral("↓"), QStringLiteral("Ниже"));

    // Column 0 holds the available list, column 1 the move buttons, and column 2 the output list
    // with the arrows above it; rows 2 and 3 hold the separator and the checkbox.
    auto *grid = new QGridLayout(widget);
    auto *availableLabel = new QLabel(QStringLiteral("Доступные параметры"), widget);
    availableLabel->setBuddy(page->available);
    auto *outputLabel = new QLabel(QStringLiteral("Выводить параметры"), widget);
    outputLabel->setBuddy(page->output);
    auto *arrows = new QHBoxLayout;
    arrows->addWidget(outputLabel, 1);
    arrows->addWidget(page->up);
    arrows->addWidget(page->down);
    grid->addWidget(availableLabel, 0, 0);
    grid->addLayout(arrows, 0, 2);
    grid->addWidget(page->available, 1, 0);
    auto *moves = new QVBoxLayout;
    for (QPushButton *b : {page->add, page->addAll, page->remove, page->removeAll})
        moves->addWidget(b);
    moves->addStretch();
    grid->addLayout(moves, 1, 1);
    grid->addWidget(page->output, 1, 2);
    auto *separatorLabel = new QLabel(QStringLiteral("Разделитель"), widget);
    separatorLabel->setBuddy(page->separator);
    grid->addWidget(separatorLabel, 2, 0);
    grid->addWidget(page->separator, 2, 2);
    grid->addWidget(page->automatic, 3, 0, 1, 3);

    connect(page->add, &QPushButton::clicked, this, [this, page] { Move(*page, true, false); });
    connect(page->addAll, &QPushButton::clicked, this, [this, page] { Move(*page, true, true); });
    connect(page->remove, &QPushButton::clicked, this, [this, page] { Move(*page, false, false); });
    connect(page->removeAll, &QPushButton::clicked, this, [this, page] { Move(*page, false, true); });
    connect(page->available, &QListWidget::itemDoubleClicked, this, [this, page] { Move(*page, true, false); });
    connect(page->output, &QListWidget::itemDoubleClicked, this, [this, page] { Move(*page, false, false); });
    connect(page->up, &QPushButton::clicked, this, [this, page] { Shift(*page, -1); });
    connect(page->down, &QPushButton::clicked, this, [this, page] { Shift(*page, +1); });
    // Show's setText and setChecked fire these as well, writing back the value just read, so the
    // setup stays the same.
    connect(page->separator, &QLineEdit::textChanged, this,
            [page](const QString &text) { page->setup->separator = text; });
    connect(page->automatic, &QCheckBox::toggled, this, [page](bool on) { page->setup->automatic = on; });
    return widget;
}

void TSettDescr::Show(const Page &page)
{
    page.available->clear();
    page.available->addItems(page.setup->available);
    page.output->clear();
    page.output->addItems(page.setup->output);
    page.separator->setText(page.setup->separator);
    page.automatic->setChecked(page.setup->automatic);
    UpdateButtons(page);
}

// The result of exec is ignored, because the handlers have already written every change.
void TSettDescr::Run()
{
    Show(m_panels);
    Show(m_boxes);
    TurnToStoredPage(m_pages, m_settings.activePage);
    exec();
}

void TSettDescr::Move(Page &page, bool toOutput, bool all)
{
    QListWidget *from = toOutput ? page.available : page.output;
    QListWidget *to = toOutput ? page.output : page.available;
    if (all) {
        // Always taking row 0 keeps the order, and the items are appended after what the target
        // already holds.
        while (from->count() > 0)
            to->addItem(from->takeItem(0));
    } else {
        // Only a current item that is also selected moves. The next item then takes its row and
        // becomes current: taking row 2 of 5 leaves row 2 current, but taking row 2 of 3 leaves
        // two rows and no current one.
        const int row = from->currentItem() && from->currentItem()->isSelected() ? from->currentRow() : -1;
        if (row < 0)
            return;
        to->addItem(from->takeItem(row));
        if (row < from->count())
            from->setCurrentRow(row);
    }
    // Both lists changed, so both are written back.
    page.setup->available = Items(page.available);
    page.setup->output = Items(page.output);
    UpdateButtons(page);
}

void TSettDescr::Shift(Page &page, int step)
{
    const int row = page.output->currentItem() ? page.output->currentRow() : -1;
    const int target = row + step;
    // Moves past either end are ignored: row 0 with step -1 gives target -1, and the last of 4
    // rows with +1 gives target 4.
    if (row < 0 || target < 0 || target >= page.output->count())
        return;
    // Because the step is one row, taking the item first still leaves target right: row 1 moved
    // down is reinserted at 2, after the item that was at row 2.
    page.output->insertItem(target, page.output->takeItem(row));
    page.output->setCurrentRow(target);
    page.setup->output = Items(page.output);
}

void TSettDescr::UpdateButtons(const Page &page)
{
    // Set by counts, not by selection: Move and Shift check the selection and the bounds
    // themselves.
    const bool canAdd = page.available->count() > 0;
    const bool canRemove = page.output->count() > 0;
    page.add->setEnabled(canAdd);
    page.addAll->setEnabled(canAdd);
    for (QPushButton *b : {page.remove, page.removeAll, page.up, page.down})
        b->setEnabled(canRemove);
}
