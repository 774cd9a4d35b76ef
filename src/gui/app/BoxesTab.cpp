#include "BoxesTab.h"

#include "ChoiceLists.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

BoxesTab::BoxesTab(QWidget *parent)
    : QWidget(parent)
    , m_rules(new QComboBox(this))
    , m_schemes(new QComboBox(this))
    , m_name(new QLineEdit(this))
{
    setObjectName(QStringLiteral("BoxesTab"));
    m_rules->setObjectName(QStringLiteral("Rulez"));
    m_schemes->setObjectName(QStringLiteral("Schems2"));
    m_name->setObjectName(QStringLiteral("krbEdit"));
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Правило"), m_rules);
    form->addRow(QStringLiteral("Цветовая схема"), m_schemes);
    form->addRow(QStringLiteral("Название короба"), m_name);
}

void BoxesTab::FillChoices(const QStringList &schemes, const QStringList &sortedRules)
{
    ChoiceLists::FillSorted(m_schemes, schemes);
    ChoiceLists::Fill(m_rules, sortedRules);
}

void BoxesTab::SetBoxName(const QString &name)
{
    m_name->setText(name);
}
