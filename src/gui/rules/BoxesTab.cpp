/*
 * Builds the boxes tab: a form of the box's fields above the box buffer in a vertical splitter,
 * and turns these fields into a BoxInput or BoxLine and back. The tab decides nothing itself: a
 * rule's choice, changed values, the defaults button and a composition line's activation leave as
 * signals, and the commands fill it again through LoadLine, SetComposition, ApplyDefaults and the
 * setters. The rule combo's signals are blocked while it is filled or set from a line, so
 * ruleSelected comes from the user's choice or once after FillChoices.
 */
#include "BoxesTab.h"

#include "BoxBuffer.h"
#include "gui/widgets/ChoiceLists.h"
#include "gui/widgets/NumberField.h"
#include "gui/widgets/RedLabel.h"
#include "gui/widgets/RowActions.h"
#include "gui/widgets/ShortList.h"
#include "gui/widgets/StandardIcon.h"
#include "core/directories/TRulSettList.h"
#include "core/rules/BoxUnfolding.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

BoxesTab::BoxesTab(QWidget *parent)
    : QWidget(parent)
    , m_schemes(new QComboBox(this))
    , m_name(new QLineEdit(this))
    , m_description(new QLineEdit(this))
    , m_rules(new QComboBox(this))
    , m_note(RedLabel(this, QStringLiteral("Label22"), QStringLiteral("    ")))
    , m_composition(new ShortList(this, 6))
    , m_height(new NumberField(this, QStringLiteral("krbVis"), -BoxLine::MaxSize, BoxLine::MaxSize, 0, 0))
    , m_width(new NumberField(this, QStringLiteral("krbShir"), -BoxLine::MaxSize, BoxLine::MaxSize, 0, 0))
    , m_depth(new NumberField(this, QStringLiteral("krbGlub"), -BoxLine::MaxSize, BoxLine::MaxSize, 0, 0))
    , m_count(new NumberField(this, QStringLiteral("krbKol"), BoxLine::MinCount, BoxLine::MaxCount, 1, 1))
    , m_doors(new NumberField(this, QStringLiteral("DoorKol"), 0, BoxLine::MaxDoors, 0, 0))
    , m_buffer(new BoxBuffer(this))
    , m_splitter(new QSplitter(Qt::Vertical, this))
{
    setObjectName(QStringLiteral("BoxesTab"));
    m_schemes->setObjectName(QStringLiteral("Schems2"));
    m_name->setObjectName(QStringLiteral("krbEdit"));
    m_description->setObjectName(QStringLiteral("krbDescr"));
    m_rules->setObjectName(QStringLiteral("Rulez"));
    m_composition->setObjectName(QStringLiteral("ListKP"));
    const QString hint = QStringLiteral("Состав правила (панель, кол-во)");
    m_composition->setToolTip(hint);
    m_composition->setStatusTip(hint);
    // A list is named by its own name only, not by its label.
    m_composition->setAccessibleName(QStringLiteral("Состав правила"));
    m_composition->setMinimumHeight(80);
    // A long note shows whole on more lines; without a note the line keeps
    // its place, so that the fields below do not move.
    m_note->setWordWrap(true);
    // The minimum is one line of the label's font.
    m_note->setMinimumHeight(m_note->fontMetrics().height());

    m_splitter->setObjectName(QStringLiteral("Splitter2"));
    m_splitter->addWidget(BuildFields());
    m_splitter->addWidget(m_buffer);
    // Neither the fields nor the buffer can be dragged down to nothing.
    m_splitter->setChildrenCollapsible(false);
    // A taller window gives its room to the buffer.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);

    connect(m_rules, &QComboBox::currentIndexChanged, this, &BoxesTab::ruleSelected);
    connect(m_schemes, &QComboBox::currentIndexChanged, this, &BoxesTab::valuesChanged);
    // The scheme and the height, width, depth and count fields report changes through
    // valuesChanged; the doors field is not among them.
    for (NumberField *field : {m_height, m_width, m_depth, m_count})
        connect(field, &NumberField::numberChanged, this, &BoxesTab::valuesChanged);
    connect(m_composition, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { Q_EMIT compositionActivated(m_composition->row(item)); });
    BuildCompositionKeys();
}

// A line's count is changed with a double-click, F2, Enter or Space, and
// from the line's menu.
void BoxesTab::BuildCompositionKeys()
{
    auto *rows = new RowActions(m_composition, {Qt::Key_F2, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space},
                                [this](const QModelIndex &row) { Q_EMIT compositionActivated(row.row()); });
    auto *menu = new QMenu(m_composition);
    menu->setObjectName(QStringLiteral("CompositionMenu"));
    QAction *edit = menu->addAction(QStringLiteral("Изменить количество...\tF2"));
    edit->setObjectName(QStringLiteral("EditCount"));
    connect(edit, &QAction::triggered, this, [this] { Q_EMIT compositionActivated(CompositionRow()); });
    connect(menu, &QMenu::aboutToShow, this, [this, edit] { edit->setEnabled(CompositionRow() >= 0); });
    rows->SetMenu(menu);
}

QWidget *BoxesTab::BuildFields()
{
    m_fields = new QWidget(this);
    m_fields->setObjectName(QStringLiteral("Panel9"));
    auto *form = new QFormLayout(m_fields);
    form->addRow(QStringLiteral("Цветовая схема"), m_schemes);
    form->addRow(QStringLiteral("Название короба"), m_name);
    form->addRow(QStringLiteral("Описание"), m_description);

    auto *defaults = new QToolButton(m_fields);
    defaults->setObjectName(QStringLiteral("SpeedButton1"));
    defaults->setIcon(StandardIcon(this, QStyle::SP_BrowserReload));
    const QString hint = QStringLiteral("Значения по умолчанию");
    defaults->setToolTip(hint);
    defaults->setStatusTip(hint);
    defaults->setAccessibleName(hint);
    connect(defaults, &QToolButton::clicked, this, &BoxesTab::defaultsRequested);
    auto *ruleRow = new QHBoxLayout;
    // The defaults button comes right after the rule combo when tabbing.
    setTabOrder(m_rules, defaults);
    ruleRow->addWidget(m_rules, 1);
    ruleRow->addWidget(defaults);
    auto *ruleLabel = new QLabel(QStringLiteral("Правило"), m_fields);
    ruleLabel->setBuddy(m_rules);
    form->addRow(ruleLabel, ruleRow);
    // A row with one widget spans the whole width of the form.
    form->addRow(m_note);
    form->addRow(QStringLiteral("Состав правила"), m_composition);
    form->addRow(QStringLiteral("Высота"), m_height);
    form->addRow(QStringLiteral("Ширина"), m_width);
    form->addRow(QStringLiteral("Глубина"), m_depth);
    form->addRow(QStringLiteral("Кол-во"), m_count);
    form->addRow(QStringLiteral("Кол-во дверей"), m_doors);
    return m_fields;
}

BoxInput BoxesTab::Input() const
{
    BoxInput box;
    box.name = m_name->text();
    // Empty when no rule is selected.
    box.rule = m_rules->currentText();
    box.scheme = m_schemes->currentText();
    box.height = m_height->Value();
    box.width = m_width->Value();
    box.depth = m_depth->Value();
    box.count = m_count->Value();
    box.description = m_description->text();
    // The composition is taken as the list shows it, counts edited by the user included.
    for (int i = 0; i < m_composition->count(); ++i)
        box.composition.append(m_composition->item(i)->text());
    return box;
}

BoxLine BoxesTab::Line(const QString &name) const
{
    BoxLine line;
    line.box = Input();
    // The name passed in replaces the tab's, so a clashing name can go into the line as the
    // default one; the door count exists only in the line, not in BoxInput.
    line.box.name = name;
    line.doors = m_doors->Value();
    return line;
}

void BoxesTab::LoadLine(const BoxLine &line, const QString &name)
{
    const BoxInput &box = line.box;
    m_name->setText(name);
    m_description->setText(box.description);
    ChoiceLists::SelectComboItem(m_schemes, box.scheme);
    {
        // A ruleSelected here would rebuild the composition from the rule's directory entry and
        // apply its defaults, overwriting the line's own composition set at the end.
        const QSignalBlocker blocker(m_rules);
        ChoiceLists::SelectComboItem(m_rules, box.rule);
    }
    m_height->setValue(box.height);
    m_width->setValue(box.width);
    m_depth->setValue(box.depth);
    m_count->setValue(box.count);
    m_doors->setValue(line.doors);
    SetComposition(box.composition);
}

void BoxesTab::FillChoices(const QStringList &schemes, const QStringList &sortedRules)
{
    ChoiceLists::FillSorted(m_schemes, schemes);
    {
        const QSignalBlocker blocker(m_rules);
        ChoiceLists::Fill(m_rules, sortedRules);
    }
    // Emitted once after the fill, so the composition and note follow whichever rule is selected
    // now.
    Q_EMIT ruleSelected();
}

QString BoxesTab::RuleName() const
{
    return m_rules->currentText();
}

bool BoxesTab::HasRule() const
{
    // -1 when the combo is empty or nothing in it is chosen.
    return m_rules->currentIndex() >= 0;
}

void BoxesTab::SetComposition(const QStringList &lines)
{
    m_composition->clear();
    m_composition->addItems(lines);
}

int BoxesTab::CompositionRow() const
{
    // -1 when the list has no current item.
    return m_composition->currentItem() ? m_composition->currentRow() : -1;
}

QString BoxesTab::CompositionLine(int row) const
{
    return m_composition->item(row)->text();
}

void BoxesTab::SetCompositionLine(int row, const QString &line)
{
    m_composition->item(row)->setText(line);
}

void BoxesTab::ApplyDefaults(const TRulSett &defaults, bool withDimensions)
{
    if (withDimensions) {
        // Y goes to height, X to width and Z to depth; the count is left as it is.
        m_height->setValue(defaults.Y);
        m_width->setValue(defaults.X);
        m_depth->setValue(defaults.Z);
        m_doors->setValue(defaults.Doors);
    }
    SetNote(defaults.Descr);
}

void BoxesTab::SetNote(const QString &note)
{
    m_note->setText(note);
}

void BoxesTab::SetBoxName(const QString &name)
{
    m_name->setText(name);
}

QString BoxesTab::BoxName() const
{
    return m_name->text();
}

void BoxesTab::SetDescription(const QString &text)
{
    m_description->setText(text);
}

QString BoxesTab::ItemValue(const QString &item) const
{
    // The sizes as typed: an emptied field gives an empty part.
    if (item == u"Высота")
        return m_height->cleanText();
    if (item == u"Ширина")
        return m_width->cleanText();
    if (item == u"Глубина")
        return m_depth->cleanText();
    // Items other than the three sizes are worked out from the box as Input gives it.
    return BoxUnfolding::ItemValue(item, Input());
}

int BoxesTab::FieldsHeight() const
{
    // QList::value gives 0 while the splitter has no sizes.
    return m_splitter->sizes().value(0);
}

void BoxesTab::SetFieldsHeight(int height)
{
    const int total = m_splitter->height();
    // The buffer keeps at least 60 pixels: with a total of 500 and 480 asked, the sizes are 480
    // and 60, and the splitter fits them to its height.
    m_splitter->setSizes({height, qMax(60, total - height)});
}
