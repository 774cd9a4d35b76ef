/*
 * Builds the form for one panel, reads it back as a PanelInput and loads a TMyPanel into it. The
 * combo lists come from outside, through FillChoices and SetBoxChoice. Input reads whatever text
 * each combo currently shows. valuesChanged fires only for length, width, quantity, groove and
 * scheme. Edges, material, name, cutting, description and box do not fire it. Item 0 of the box
 * list is always "Отдельная", and Input reads it as an empty box name, meaning a loose panel.
 */
#include "PanelsTab.h"

#include "gui/widgets/ChoiceLists.h"
#include "gui/widgets/NumberField.h"
#include "core/directories/TMaterList.h"
#include "core/model/PanelEditing.h"
#include "core/directories/TTorecList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>

namespace {

QComboBox *Choice(QWidget *parent, const QString &name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The size hint rests on ten characters, not on the widest item, so a long material or box
    // name does not widen the whole form.
    combo->setMinimumContentsLength(10);
    return combo;
}

// A row of a field followed by its unit, the label naming the field itself.
// The label stands beside the row, not beside the field, so a screen reader
// would not find it: the field carries the caption as its name.
void AddWithUnit(QFormLayout *form, const QString &caption, QWidget *field, const QString &unit)
{
    field->setAccessibleName(caption);
    auto *row = new QWidget(field->parentWidget());
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field);
    layout->addWidget(new QLabel(unit, row));
    layout->addStretch();
    auto *label = new QLabel(caption, field->parentWidget());
    // The buddy moves focus to the field when the label's shortcut is used.
    label->setBuddy(field);
    form->addRow(label, row);
}

} // namespace

PanelsTab::PanelsTab(QWidget *parent)
    : QWidget(parent)
    , m_schemes(Choice(this, QStringLiteral("Schems")))
    , m_name(new QLineEdit(this))
    , m_edges{Choice(this, QStringLiteral("Tor1")), Choice(this, QStringLiteral("Tor2")),
              Choice(this, QStringLiteral("Tor3")), Choice(this, QStringLiteral("Tor4"))}
    , m_length(new NumberField(this, QStringLiteral("Dlina"), 0, 1000000, 0, 0))
    , m_width(new NumberField(this, QStringLiteral("Shir"), 0, 1000000, 0, 0))
    , m_groove(Choice(this, QStringLiteral("Paz")))
    , m_materialType(Choice(this, QStringLiteral("Mat")))
    // The count an order holds, so that a panel loaded into the form and
    // changed keeps its count.
    , m_kol(new NumberField(this, QStringLiteral("Kol"), 1, PanelEditing::MaxKol, 1, 1))
    , m_cutting(new QCheckBox(QStringLiteral("Включать в раскрой"), this))
    , m_description(new QLineEdit(this))
    , m_box(Choice(this, QStringLiteral("krbList")))
    , m_boxNames(new QStringListModel(QStringList{Loose}, m_box))
{
    setObjectName(QStringLiteral("PanelsTab"));
    m_name->setObjectName(QStringLiteral("PName"));
    m_cutting->setObjectName(QStringLiteral("CheckBox1"));
    // New panels are included in cutting unless this box is cleared.
    m_cutting->setChecked(true);
    m_description->setObjectName(QStringLiteral("PDescr"));
    // The order of these items is the slot number: Input stores the current index and LoadPanel
    // sets it back from Slot. So 0 is no groove, 1 is along the length and 2 is along the width.
    m_groove->addItems({QStringLiteral("Нет"), QStringLiteral("По длине"), QStringLiteral("По ширине")});
    m_box->setModel(m_boxNames);

    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Цветовая схема"), m_schemes);
    form->addRow(QStringLiteral("Название"), m_name);
    // A row with one widget spans both columns, so the sketch is as wide as the form.
    form->addRow(BuildSketch());
    AddWithUnit(form, QStringLiteral("Длина"), m_length, QStringLiteral("мм"));
    AddWithUnit(form, QStringLiteral("Ширина"), m_width, QStringLiteral("мм"));
    form->addRow(QStringLiteral("Паз"), m_groove);
    form->addRow(QStringLiteral("Тип материала"), m_materialType);
    AddWithUnit(form, QStringLiteral("Кол-во"), m_kol, QStringLiteral("шт."));
    form->addRow(m_cutting);
    form->addRow(QStringLiteral("Описание"), m_description);
    form->addRow(QStringLiteral("Добавить к коробу"), m_box);

    // Every change of the text counts, emptying included.
    for (NumberField *field : {m_length, m_width, m_kol})
        connect(field, &NumberField::numberChanged, this, &PanelsTab::valuesChanged);
    // Only groove and scheme are connected; edge and material changes do not emit valuesChanged.
    for (QComboBox *combo : {m_groove, m_schemes})
        connect(combo, &QComboBox::currentIndexChanged, this, &PanelsTab::valuesChanged);

    // The edge choices in reading order, as they stand around the sketch:
    // side 1 above, side 3 at the left, side 2 at the right, side 4 below.
    QWidget *order[] = {m_schemes, m_name,   m_edges[0],     m_edges[2], m_edges[1], m_edges[3],    m_length,
                        m_width,   m_groove, m_materialType, m_kol,      m_cutting,  m_description, m_box};
    // Consecutive pairs chain the focus: 14 widgets give 13 setTabOrder calls.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// A rectangle standing for the panel, with the edge choice of each side
// placed on that side.
QWidget *PanelsTab::BuildSketch()
{
    auto *sketch = new QWidget(this);
    auto *grid = new QGridLayout(sketch);
    grid->setContentsMargins(0, 4, 0, 4);
    auto *shape = new QFrame(sketch);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setFrameShape(QFrame::Box);
    shape->setMinimumSize(150, 70);
    auto *inner = new QGridLayout(shape);
    auto *lengthLabel = new QLabel(QStringLiteral("длина"), shape);
    auto *widthLabel = new QLabel(QStringLiteral("ширина"), shape);
    // The length caption spans the top of the rectangle and the width caption sits at its right,
    // matching the sides the edge combos stand on.
    inner->addWidget(lengthLabel, 0, 0, 1, 2, Qt::AlignTop | Qt::AlignHCenter);
    inner->addWidget(widthLabel, 1, 1, Qt::AlignRight | Qt::AlignVCenter);

    const QString captions[] = {
        QStringLiteral("Торцовка 1 (по длине, сверху)"), QStringLiteral("Торцовка 2 (по ширине, справа)"),
        QStringLiteral("Торцовка 3 (по ширине, слева)"), QStringLiteral("Торцовка 4 (по длине, снизу)")};
    // Index 0 to 3 is side 1 to 4. Input and LoadPanel use the same indices for Torec1 to Torec4.
    for (int side = 0; side < 4; ++side) {
        m_edges[side]->setAccessibleName(captions[side]);
        m_edges[side]->setToolTip(captions[side]);
        // A screen reader names a drop-down by the label it is the buddy of
        // (its own name is the item shown). The sketch says which side is
        // which to the eye; the label, never shown, says it to the ear.
        auto *label = new QLabel(captions[side], sketch);
        label->setBuddy(m_edges[side]);
        label->hide();
    }
    // A 3×3 grid: side 1 at row 0, column 1; side 3 at row 1, column 0; the shape in the middle;
    // side 2 at row 1, column 2; side 4 at row 2, column 1.
    grid->addWidget(m_edges[0], 0, 1, Qt::AlignHCenter);
    grid->addWidget(m_edges[2], 1, 0, Qt::AlignVCenter);
    grid->addWidget(shape, 1, 1);
    grid->addWidget(m_edges[1], 1, 2, Qt::AlignVCenter);
    grid->addWidget(m_edges[3], 2, 1, Qt::AlignHCenter);
    return sketch;
}

PanelInput PanelsTab::Input() const
{
    PanelInput input;
    input.scheme = m_schemes->currentText();
    input.name = m_name->text();
    for (int side = 0; side < 4; ++side)
        input.edgeTypes[side] = m_edges[side]->currentText();
    input.length = m_length->Value();
    input.width = m_width->Value();
    // currentIndex is -1 when nothing is selected; it is clamped to 0, no groove.
    input.slot = qMax(0, m_groove->currentIndex());
    input.materialType = m_materialType->currentText();
    input.kol = m_kol->Value();
    input.cutting = m_cutting->isChecked();
    input.description = m_description->text();
    // Index 0, "Отдельная", or -1 with nothing selected, gives an empty name, meaning a loose
    // panel.
    input.boxName = m_box->currentIndex() > 0 ? m_box->currentText() : QString();
    return input;
}

void PanelsTab::LoadPanel(const TMyPanel &panel)
{
    // The box choice is left as it stands; Change resets it afterwards through SelectLoose.
    m_name->setText(panel.Name);
    // A side with no edge, or a panel without material, selects an empty text.
    const TMyTorec *edges[] = {panel.Torec1, panel.Torec2, panel.Torec3, panel.Torec4};
    for (int side = 0; side < 4; ++side)
        ChoiceLists::SelectComboItem(m_edges[side], edges[side] ? edges[side]->NTorec : QString());
    ChoiceLists::SelectComboItem(m_materialType, panel.Mater ? panel.Mater->NMater : QString());
    m_kol->setValue(panel.Kol);
    // Slot is used directly as the groove index, in the order set up in the constructor.
    m_groove->setCurrentIndex(panel.Slot);
    m_length->setValue(panel.Length);
    m_width->setValue(panel.Width);
    ChoiceLists::SelectComboItem(m_schemes, panel.Shem);
    m_cutting->setChecked(panel.Cutting);
    m_description->setText(panel.Description);
}

void PanelsTab::FillChoices(const QStringList &schemes, const QStringList &materialTypes, const QStringList &edgeTypes)
{
    ChoiceLists::FillSorted(m_materialType, materialTypes);
    for (QComboBox *edge : m_edges)
        ChoiceLists::FillSorted(edge, edgeTypes);
    ChoiceLists::FillSorted(m_schemes, schemes);
    // After new lists, the groove goes back to "Нет".
    m_groove->setCurrentIndex(0);
}

void PanelsTab::SetBoxChoice(const QStringList &boxNames)
{
    QStringList items{Loose};
    for (const QString &name : boxNames) {
        // Empty names are left out so no blank item stands among the boxes; repeated names are
        // kept as given.
        if (!name.isEmpty())
            items.append(name);
    }
    m_boxNames->setStringList(items);
    // Every new list starts on a loose panel.
    m_box->setCurrentIndex(0);
}

void PanelsTab::SelectLoose()
{
    m_box->setCurrentIndex(0);
}

void PanelsTab::SetPanelName(const QString &name)
{
    m_name->setText(name);
}

void PanelsTab::SetDescription(const QString &text)
{
    m_description->setText(text);
}

QString PanelsTab::ItemValue(const QString &item) const
{
    // Captions are matched exactly. Quantity is asked for as "Количество", not the form's
    // "Кол-во". Numbers come back as plain integers, so a length of 1200 gives "1200". An unknown
    // item gives an empty string.
    if (item == u"Длина")
        return QString::number(m_length->Value());
    if (item == u"Ширина")
        return QString::number(m_width->Value());
    if (item == u"Паз")
        return m_groove->currentText();
    if (item == u"Цветовая схема")
        return m_schemes->currentText();
    if (item == u"Количество")
        return QString::number(m_kol->Value());
    return {};
}
