/*
 * Builds the output-options dialog from two exclusive radio groups and reads the choices back by
 * button id. The first group's ids map to a panel filter, and id 0 of the second means prices are
 * printed. Each group starts with its first button checked.
 */
#include "THowView.h"

#include "gui/widgets/DialogButtons.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QGroupBox *RadioGroup(QWidget *parent, const QString &name, const QString &caption, const QStringList &items,
                      QButtonGroup *group)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    auto *layout = new QVBoxLayout(box);
    // Each button's id is its index in items, which Filter and Prices rely on; its object name
    // adds that index to the group's, as in RadioGroup1_2.
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items.at(i), box);
        button->setObjectName(name + QStringLiteral("_%1").arg(i));
        group->addButton(button, i);
        layout->addWidget(button);
    }
    // items must not be empty, as button(0) is used unchecked.
    group->button(0)->setChecked(true);
    return box;
}

} // namespace

THowView::THowView(QWidget *parent)
    : QDialog(parent)
    , m_panels(new QButtonGroup(this))
    , m_prices(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("HowView"));
    setWindowTitle(QStringLiteral("Параметры вывода"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RadioGroup(this, QStringLiteral("RadioGroup1"), QStringLiteral("Выводить"),
                                 {QStringLiteral("Все панели"), QStringLiteral("Только участвующие в раскрое"),
                                  QStringLiteral("Только не участвующие в раскрое")},
                                 m_panels));
    layout->addWidget(RadioGroup(this, QStringLiteral("RadioGroup2"), QStringLiteral("Стоимости"),
                                 {QStringLiteral("Выводить"), QStringLiteral("Не выводить")}, m_prices));
    layout->addWidget(DialogButtons(this, QStringLiteral("OKBtn"), QStringLiteral("CancelBtn")));
    // SetFixedSize holds the dialog at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

ReportRows::PanelFilter THowView::Filter() const
{
    // checkedId is -1 when nothing is checked; that, like 0, yields All.
    switch (m_panels->checkedId()) {
    case 1: return ReportRows::PanelFilter::Cutting;
    case 2: return ReportRows::PanelFilter::NotCutting;
    default: return ReportRows::PanelFilter::All;
    }
}

bool THowView::Prices() const
{
    return m_prices->checkedId() == 0;
}
