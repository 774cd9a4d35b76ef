/*
 * A dialog that edits box rules, each a named set of panels with reductions, material, slot,
 * texture direction, edge types and a count. The tree on the left lists rules and their panels,
 * the form in the middle holds one panel's fields, and the scroll area on the right previews the
 * current rule. Edit calls Prepare, which copies the rules into m_rules and fills the choices,
 * then runs the dialog. Add, Overwrite and DeleteSelected change the tree and m_rules together and
 * each ends with RefreshPreview. An application-wide event filter makes Enter add the form's panel
 * and makes Delete in the tree ask before deleting.
 */
#include "TRules.h"

#include "RulePreviewWidget.h"
#include "gui/widgets/ChoiceLists.h"
#include "gui/widgets/DialogButtons.h"
#include "gui/widgets/EnterKey.h"
#include "gui/widgets/MessageBox.h"
#include "gui/widgets/RowActions.h"
#include "gui/widgets/StandardIcon.h"
#include "core/directories/TRulSettList.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <limits>

namespace {

// The reductions accept any int, negative ones included.
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

QLabel *Label(const QString &caption, QWidget *buddy)
{
    // The label takes the field's current parent, so a field must be reparented before its label
    // is made; setBuddy ties the label to that field.
    auto *label = new QLabel(caption, buddy->parentWidget());
    label->setBuddy(buddy);
    return label;
}

} // namespace

TRules::TRules(QWidget *parent)
    : QDialog(parent)
    , m_tree(new QTreeWidget(this))
    , m_ruleName(Combo(QStringLiteral("RuleName")))
    , m_panelName(new QLineEdit(this))
    , m_width(Spin(QStringLiteral("Width"), kIntMin, kIntMax))
    , m_height(Spin(QStringLiteral("Height"), kIntMin, kIntMax))
    , m_depth(Spin(QStringLiteral("Depth"), kIntMin, kIntMax))
    , m_wStat(new QCheckBox(this))
    , m_hStat(new QCheckBox(this))
    , m_dStat(new QCheckBox(this))
    , m_mater(Combo(QStringLiteral("Mater")))
    , m_slot(Combo(QStringLiteral("Slot")))
    , m_cutting(new QCheckBox(QStringLiteral("Включать в раскрой"), this))
    , m_lineUp(Combo(QStringLiteral("LineUp")))
    , m_direction(Combo(QStringLiteral("Direction")))
    , m_torec{Combo(QStringLiteral("Torec1")), Combo(QStringLiteral("Torec2")), Combo(QStringLiteral("Torec3")),
              Combo(QStringLiteral("Torec4"))}
    , m_kol(Spin(QStringLiteral("Kol"), 1, 10000))
    , m_preview(new RulePreviewWidget(this))
    , m_previewArea(new QScrollArea(this))
{
    setObjectName(QStringLiteral("Rules"));
    setWindowTitle(QStringLiteral("Правила"));
    // Editable so that a new rule name can be typed; NoInsert keeps typed names out of the list,
    // which Prepare fills from the rules alone.
    m_ruleName->setEditable(true);
    m_ruleName->setInsertPolicy(QComboBox::NoInsert);
    // A name is taken as typed: completing "Шкаф" to "Шкаф навесной" (or
    // "ящик" to "Ящик") would put a new rule's panel into another rule.
    m_ruleName->setCompleter(nullptr);
    m_panelName->setObjectName(QStringLiteral("PanelName"));
    m_wStat->setObjectName(QStringLiteral("wStat"));
    m_hStat->setObjectName(QStringLiteral("hStat"));
    m_dStat->setObjectName(QStringLiteral("dStat"));
    m_cutting->setObjectName(QStringLiteral("Cutting"));
    m_cutting->setChecked(true);
    // The order of these items matters: FormEntry stores their indexes as Slot, LineUp and
    // Direction, and ShowEntry selects by those indexes.
    m_slot->addItems({QStringLiteral("Нет паза"), QStringLiteral("Вдоль"), QStringLiteral("Поперек")});
    m_lineUp->addItems({QStringLiteral("Высоте"), QStringLiteral("Ширине"), QStringLiteral("Глубине")});
    m_direction->addItems(
        {QStringLiteral("Вертикальная"), QStringLiteral("Горизонтальная"), QStringLiteral("Фронтальная")});

    m_previewArea->setObjectName(QStringLiteral("PreviewArea"));
    m_previewArea->setWidget(m_preview);
    m_previewArea->setWidgetResizable(true);
    m_previewArea->setMinimumWidth(200);
    // The room for the scroll bar is kept whether it is needed or not: a bar
    // that comes and goes would leave the drawing as wide as the area without
    // it, its right edge under the bar.
    m_previewArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The tree and the preview share any spare width; the form keeps its own width.
    auto *columns = new QHBoxLayout;
    columns->addWidget(BuildTreeSide(), 1);
    columns->addWidget(BuildForm());
    columns->addWidget(m_previewArea, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(BuildButtons());
    // This is only the starting size; Edit grows it to fit the preview.
    resize(900, 520);

    // Double-click loads the node into the form. Expanding on double-click is off, so a rule node
    // stays open, and LoadSelected ignores rule nodes.
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *node) {
        m_tree->setCurrentItem(node);
        LoadSelected();
    });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &TRules::RefreshPreview);
    // A typed rule name is previewed only when no tree node is current, because RefreshPreview
    // takes the rule from the node when there is one.
    connect(m_ruleName, &QComboBox::currentTextChanged, this, [this] {
        if (!m_tree->currentItem())
            RefreshPreview();
    });
    // Enter anywhere in the dialog adds; the dialog sees the key before the
    // focused control, as the main window does.
    qApp->installEventFilter(this);
}

QComboBox *TRules::Combo(const QString &name)
{
    // Like Spin, this parents the control to the dialog; the group boxes reparent theirs when they
    // place them.
    auto *combo = new QComboBox(this);
    combo->setObjectName(name);
    return combo;
}

QSpinBox *TRules::Spin(const QString &name, int minimum, int maximum)
{
    auto *spin = new QSpinBox(this);
    spin->setObjectName(name);
    spin->setRange(minimum, maximum);
    return spin;
}

QWidget *TRules::BuildTreeSide()
{
    auto *side = new QWidget(this);
    auto *layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *strip = new QHBoxLayout;
    strip->setSpacing(1);
    auto *menu = new QMenu(m_tree);
    menu->setObjectName(QStringLiteral("TreeMenu"));
    QAction *load = menu->addAction(QStringLiteral("Загрузить в форму\tF2"));
    load->setObjectName(QStringLiteral("LoadBtn"));
    connect(load, &QAction::triggered, this, &TRules::LoadSelected);
    menu->addSeparator();
    const struct
    {
        const char *name;
        const char *hint;
        QStyle::StandardPixmap glyph;
        void (TRules::*handler)();
    } buttons[] = {
        {"AddBtn", "Добавить", QStyle::SP_FileDialogNewFolder, &TRules::Add},
        {"ChangeBtn", "Изменить", QStyle::SP_FileDialogDetailedView, &TRules::Overwrite},
        {"DeleteBtn", "Удалить", QStyle::SP_TrashIcon, &TRules::DeleteSelected},
    };
    // Each tool button and its menu entry share one action, so both run the same handler.
    for (const auto &b : buttons) {
        auto *action = new QAction(StandardIcon(this, b.glyph), QString::fromUtf8(b.hint), this);
        action->setObjectName(QString::fromLatin1(b.name));
        connect(action, &QAction::triggered, this, b.handler);
        auto *button = new QToolButton(side);
        button->setObjectName(QString::fromLatin1(b.name) + QStringLiteral("Button"));
        button->setDefaultAction(action);
        button->setAccessibleName(action->text());
        button->setAutoRaise(true);
        strip->addWidget(button);
        menu->addAction(action);
    }
    strip->addStretch();
    // Loading is enabled only on a panel node, the only kind LoadSelected acts on.
    connect(menu, &QMenu::aboutToShow, this,
            [this, load] { load->setEnabled(m_tree->currentItem() && m_tree->currentItem()->parent()); });
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    // Names change only through the form, never by editing in the tree.
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setExpandsOnDoubleClick(false);
    m_tree->setAccessibleName(QStringLiteral("Правила и их панели"));
    m_tree->setMinimumWidth(180);
    // Enter adds, as anywhere in the dialog; F2 and Space load the row as a
    // double-click does.
    auto *rows = new RowActions(m_tree, {Qt::Key_F2, Qt::Key_Space}, [this](const QModelIndex &) { LoadSelected(); });
    rows->SetMenu(menu);
    layout->addLayout(strip);
    layout->addWidget(m_tree, 1);
    return side;
}

QWidget *TRules::BuildForm()
{
    auto *form = new QWidget(this);
    auto *layout = new QFormLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addRow(Label(QStringLiteral("Наименование правила"), m_ruleName), m_ruleName);
    layout->addRow(Label(QStringLiteral("Наименование панели"), m_panelName), m_panelName);
    layout->addRow(BuildReductions());
    layout->addRow(Label(QStringLiteral("Тип материала"), m_mater), m_mater);
    layout->addRow(Label(QStringLiteral("Пропил"), m_slot), m_slot);
    layout->addRow(m_cutting);
    auto *lineUp = new QHBoxLayout;
    lineUp->addWidget(m_lineUp, 1);
    lineUp->addWidget(new QLabel(QStringLiteral("короба"), form));
    layout->addRow(Label(QStringLiteral("Направление текстуры по"), m_lineUp), lineUp);
    // The field sits between its label and the trailing word, so its accessible name gives both
    // parts.
    m_lineUp->setAccessibleName(QStringLiteral("Направление текстуры по … короба"));
    layout->addRow(Label(QStringLiteral("Направление панели"), m_direction), m_direction);
    layout->addRow(BuildEdges());
    layout->addRow(Label(QStringLiteral("Кол"), m_kol), m_kol);
    return form;
}

QWidget *TRules::BuildReductions()
{
    auto *box = new QGroupBox(QStringLiteral("Занижения"), this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    auto *grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("Постоянный"), box), 0, 2);
    const struct
    {
        const char *caption;
        QSpinBox *spin;
        QCheckBox *constant;
    } rows[] = {
        {"По ширине", m_width, m_wStat},
        {"По высоте", m_height, m_hStat},
        {"По глубине", m_depth, m_dStat},
    };
    // Row 0 holds the column caption, so the fields start at row 1.
    int row = 1;
    for (const auto &r : rows) {
        const QString caption = QString::fromUtf8(r.caption);
        // Reparenting first matters because Label takes its parent from the field.
        r.spin->setParent(box);
        r.constant->setParent(box);
        grid->addWidget(Label(caption, r.spin), row, 0);
        grid->addWidget(r.spin, row, 1);
        grid->addWidget(r.constant, row, 2, Qt::AlignHCenter);
        // One caption serves the column of check boxes; each names its row.
        r.constant->setAccessibleName(QStringLiteral("Постоянный ") + caption.toLower());
        ++row;
    }
    return box;
}

// The sides stand around the panel as they lie on it: side 1 above, side 3
// at the left, side 2 at the right, side 4 below.
QWidget *TRules::BuildEdges()
{
    auto *box = new QGroupBox(QStringLiteral("Торцовки"), this);
    box->setObjectName(QStringLiteral("GroupBox2"));
    auto *grid = new QGridLayout(box);
    const QPoint places[] = {{1, 0}, {2, 1}, {0, 1}, {1, 2}}; // column, row of sides 1 to 4
    for (int side = 0; side < 4; ++side) {
        QComboBox *combo = m_torec[side];
        combo->setParent(box);
        auto *cell = new QVBoxLayout;
        cell->addWidget(Label(QStringLiteral("Сторона %1").arg(side + 1), combo));
        cell->addWidget(combo);
        // Side 2, for example, goes to column 2, row 1, to the right of the panel shape in the
        // centre cell.
        grid->addLayout(cell, places[side].y(), places[side].x());
    }
    auto *panel = new QLabel(QStringLiteral("Панель"), box);
    panel->setObjectName(QStringLiteral("PanelShape"));
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameShape(QFrame::Box);
    panel->setMinimumSize(70, 40);
    grid->addWidget(panel, 1, 1);
    // Tab goes through the sides in reading order, not by their numbers.
    setTabOrder(m_torec[0], m_torec[2]);
    setTabOrder(m_torec[2], m_torec[1]);
    setTabOrder(m_torec[1], m_torec[3]);
    return box;
}

QWidget *TRules::BuildButtons()
{
    auto *buttons = DialogButtons(this, QStringLiteral("OKBtn"), QStringLiteral("CancelBtn"));
    // Enter adds a panel, so no button takes it.
    for (QAbstractButton *button : buttons->buttons()) {
        if (auto *push = qobject_cast<QPushButton *>(button)) {
            push->setDefault(false);
            push->setAutoDefault(false);
        }
    }
    return buttons;
}

bool TRules::Edit(const TKorob &rules, const Sources &sources)
{
    Prepare(rules, sources);
    // Wide enough for the preview of any rule, as far as the screen goes.
    QSize wanted = size().expandedTo(sizeHint());
    // expandedTo takes the larger value each way, so the dialog grows for FitPreview's minimum but
    // never shrinks; boundedTo then clips to the free screen area. For example, 900 × 520 with a
    // hint of 1100 × 480 on a 1024 × 740 area gives 1024 × 520.
    if (const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
        wanted = wanted.boundedTo(screen->availableGeometry().size());
    resize(wanted);
    return exec() == QDialog::Accepted;
}

// OK is refused only when Edited reports a change and mayWrite is set and answers false; otherwise
// the dialog closes at once.
void TRules::accept()
{
    // Nothing to write: no question of a file another workstation changed.
    if (Edited() && mayWrite && !mayWrite())
        return;
    QDialog::accept();
}

void TRules::Prepare(const TKorob &rules, const Sources &sources)
{
    m_rules = rules;
    // The lines are kept as they came in, before any change made in the dialog.
    m_given = rules.Lines();
    m_defaults = sources.defaults;
    // The typed or chosen rule name is kept across the refill and selected again; if no rule has
    // that name any more, the text is cleared.
    const QString remembered = m_ruleName->currentText();
    ChoiceLists::Fill(m_ruleName, m_rules.RuleNames());
    FillTree();
    ChoiceLists::Fill(m_mater, sources.materialTypes);
    for (QComboBox *side : m_torec)
        ChoiceLists::Fill(side, sources.edgeTypes);
    // The index choices go back to their first items each time; the other fields keep what the
    // last session left in them.
    m_slot->setCurrentIndex(0);
    m_lineUp->setCurrentIndex(0);
    m_direction->setCurrentIndex(0);
    ChoiceLists::SelectComboItem(m_ruleName, remembered);
    if (m_ruleName->currentIndex() < 0)
        m_ruleName->setEditText(QString());
    // FitPreview comes first, so the least width is set before the preview is drawn.
    FitPreview();
    RefreshPreview();
}

// The preview shows every text of any rule whole, its scroll bar beside it.
void TRules::FitPreview()
{
    // Without defaults, every preview is built against an empty list.
    static const TRulSettList noDefaults;
    int widest = 0;
    for (const QString &rule : m_rules.RuleNames()) {
        const RulePreview preview = RulePreview::Of(m_rules, rule, m_defaults ? *m_defaults : noDefaults);
        widest = qMax(widest, RulePreviewWidget::WidthFor(preview, m_preview->font()));
    }
    m_preview->SetLeastWidth(widest);
    const int scrollBar = m_previewArea->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_previewArea);
    // Area width is the widest preview plus the scroll bar and the frame on both sides, and at
    // least 200. For example, 300 + 16 + 2 × 1 = 318.
    m_previewArea->setMinimumWidth(qMax(200, widest + scrollBar + 2 * m_previewArea->frameWidth()));
}

// One top node per name from RuleNames, in that order, each holding its panels in the order of
// m_rules' items. Each rule scans all items, so an entry whose rule is not listed gets no node.
void TRules::FillTree()
{
    m_tree->clear();
    for (const QString &rule : m_rules.RuleNames()) {
        auto *node = new QTreeWidgetItem(m_tree, {rule});
        for (int i = 0; i < m_rules.Count(); ++i) {
            if (m_rules.Item(i).RuleName == rule)
                new QTreeWidgetItem(node, {m_rules.Item(i).PanelName});
        }
    }
    m_tree->expandAll();
}

TKorobPanel TRules::FormEntry() const
{
    TKorobPanel entry;
    // The rule name is taken as typed, so a name that is not in the list starts a new rule.
    entry.RuleName = m_ruleName->currentText();
    entry.PanelName = m_panelName->text();
    entry.Mater = m_mater->currentText();
    entry.Width = m_width->value();
    entry.Height = m_height->value();
    entry.Depth = m_depth->value();
    entry.wStat = m_wStat->isChecked();
    entry.hStat = m_hStat->isChecked();
    entry.dStat = m_dStat->isChecked();
    entry.Kol = m_kol->value();
    entry.Slot = m_slot->currentIndex();
    entry.Torec1 = m_torec[0]->currentText();
    entry.Torec2 = m_torec[1]->currentText();
    entry.Torec3 = m_torec[2]->currentText();
    entry.Torec4 = m_torec[3]->currentText();
    entry.LineUp = m_lineUp->currentIndex();
    entry.Direction = m_direction->currentIndex();
    entry.Cutting = m_cutting->isChecked();
    return entry;
}

bool TRules::Candidate(RuleEditing::Check check, TKorobPanel *candidate)
{
    *candidate = FormEntry();
    const QStringList reasons = RuleEditing::Reasons(m_rules, *candidate, check);
    if (reasons.isEmpty())
        return true;
    MessageBox::Warning(this, RuleEditing::Message(reasons));
    return false;
}

QTreeWidgetItem *TRules::RuleNode(const QString &ruleName) const
{
    // The first top-level node whose text equals the name exactly, or null.
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        if (m_tree->topLevelItem(i)->text(0) == ruleName)
            return m_tree->topLevelItem(i);
    }
    return nullptr;
}

void TRules::Add()
{
    TKorobPanel candidate;
    if (!Candidate(RuleEditing::Check::Adding, &candidate))
        return;
    QTreeWidgetItem *rule = RuleNode(candidate.RuleName);
    // A new rule name gets its own top node. The panel node is added to the tree and the entry is
    // stored with PutPanel, so both change together.
    if (!rule)
        rule = new QTreeWidgetItem(m_tree, {candidate.RuleName});
    new QTreeWidgetItem(rule, {candidate.PanelName});
    rule->setExpanded(true);
    m_rules.PutPanel(candidate);
    RefreshPreview();
}

void TRules::Overwrite()
{
    TKorobPanel candidate;
    if (!Candidate(RuleEditing::Check::Overwriting, &candidate))
        return;
    // Only a panel node names an entry: RuleEditing::Overwrite looks the entry up by the node's
    // rule and panel names and puts the candidate in its place.
    QTreeWidgetItem *node = m_tree->currentItem();
    // A node left under its old rule by an earlier overwrite matches no
    // entry any more: there is nothing to replace.
    if (!node || !node->parent()
        || !RuleEditing::Overwrite(&m_rules, node->parent()->text(0), node->text(0), candidate)) {
        MessageBox::Warning(this, RuleEditing::NoPanelToReplace);
        return;
    }
    // Only the node's text follows the candidate; the node is not moved under the candidate's
    // rule.
    node->setText(0, candidate.PanelName);
    RefreshPreview();
}

void TRules::DeleteSelected()
{
    QTreeWidgetItem *node = m_tree->currentItem();
    if (!node)
        return;
    // A panel node removes its own entry; a rule node passes an empty panel name with the rule's
    // name. Deleting the item also drops its child nodes. This action deletes at once; only the
    // Delete key in eventFilter asks first.
    if (node->parent())
        m_rules.DeletePanel(node->text(0), node->parent()->text(0));
    else
        m_rules.DeletePanel(QString(), node->text(0));
    delete node;
    RefreshPreview();
}

void TRules::LoadSelected()
{
    QTreeWidgetItem *node = m_tree->currentItem();
    // Rule nodes and an empty selection load nothing, and neither does a node whose entry
    // FindPanel cannot find.
    if (!node || !node->parent())
        return;
    if (const TKorobPanel *entry = m_rules.FindPanel(node->text(0), node->parent()->text(0)))
        ShowEntry(*entry);
}

void TRules::ShowEntry(const TKorobPanel &entry)
{
    // Combos with lists from the sources are chosen by text through ChoiceLists; slot, texture
    // direction and panel direction take the stored index directly.
    m_ruleName->setEditText(entry.RuleName);
    m_panelName->setText(entry.PanelName);
    m_width->setValue(entry.Width);
    m_height->setValue(entry.Height);
    m_depth->setValue(entry.Depth);
    m_wStat->setChecked(entry.wStat);
    m_hStat->setChecked(entry.hStat);
    m_dStat->setChecked(entry.dStat);
    ChoiceLists::SelectComboItem(m_mater, entry.Mater);
    m_slot->setCurrentIndex(entry.Slot);
    m_cutting->setChecked(entry.Cutting);
    m_lineUp->setCurrentIndex(entry.LineUp);
    m_direction->setCurrentIndex(entry.Direction);
    const QString *sides[] = {&entry.Torec1, &entry.Torec2, &entry.Torec3, &entry.Torec4};
    for (int side = 0; side < 4; ++side)
        ChoiceLists::SelectComboItem(m_torec[side], *sides[side]);
    m_kol->setValue(entry.Kol);
}

void TRules::RefreshPreview()
{
    const QTreeWidgetItem *node = m_tree->currentItem();
    QString rule = m_ruleName->currentText();
    QString panel;
    // A current node decides the rule, and for a panel node also the panel shown in bold; without
    // one, the typed rule is previewed with no panel selected.
    if (node) {
        rule = node->parent() ? node->parent()->text(0) : node->text(0);
        panel = node->parent() ? node->text(0) : QString();
    }
    static const TRulSettList noDefaults;
    m_preview->SetPreview(RulePreview::Of(m_rules, rule, m_defaults ? *m_defaults : noDefaults), panel);
}

bool TRules::eventFilter(QObject *watched, QEvent *event)
{
    // Installed on the whole application, the filter sees every key press, so anything that is not
    // a key press on a widget, or that comes while the dialog is hidden, passes on untouched.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !isVisible())
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // The keypad modifier is masked off, so the keypad's Delete and Enter count as plain keys.
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (watched == m_tree && key->key() == Qt::Key_Delete && plain) {
        if (m_tree->currentItem()
            && MessageBox::Question(this, DeleteQuestion, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
            DeleteSelected();
        // The key is consumed even when no node is current or the answer is No.
        return true;
    }
    // Enter in any widget of this window first goes to EnterKey::PressButton; only when that
    // returns false is the form's panel added. The key is consumed either way.
    if (EnterKey::IsEnter(*key) && static_cast<QWidget *>(watched)->window() == this) {
        if (!EnterKey::PressButton(watched))
            Add();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
