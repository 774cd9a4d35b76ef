#include "TSett.h"

#include "app/Settings.h"

#include <QCheckBox>
#include "DialogButtons.h"
#include "NumberField.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QWidget *Page(QTabWidget *pages, const QString &name, const QString &caption, const QString &text, QWidget *field)
{
    auto *page = new QWidget(pages);
    page->setObjectName(name);
    auto *layout = new QVBoxLayout(page);
    auto *label = new QLabel(text, page);
    label->setBuddy(field);
    layout->addWidget(label);
    layout->addWidget(field);
    layout->addStretch();
    pages->addTab(page, caption);
    return page;
}

} // namespace

TSett::TSett(Settings &settings, QWidget *parent)
    : QDialog(parent, Qt::Tool)
    , m_settings(settings)
    , m_pages(new QTabWidget(this))
    , m_decimals(new NumberField(this, QStringLiteral("SpinEdit1"), 1, 10, 2, 2))
    , m_panelPrefix(new QLineEdit(this))
    , m_boxPrefix(new QLineEdit(this))
    , m_podst(new QCheckBox(QStringLiteral("Автоматически"), this))
{
    setObjectName(QStringLiteral("Sett"));
    setWindowTitle(QStringLiteral("Настройки"));
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_panelPrefix->setObjectName(QStringLiteral("Edit1"));
    m_boxPrefix->setObjectName(QStringLiteral("Edit2"));
    m_podst->setObjectName(QStringLiteral("CheckBox1"));

    Page(m_pages, QStringLiteral("TabSheet1"), QStringLiteral("Расчеты"),
         QStringLiteral("Количество знаков после запятой при\nокруглении стоимостей"), m_decimals);
    Page(m_pages, QStringLiteral("TabSheet2"), QStringLiteral("Панель"),
         QStringLiteral("Название панели по умолчанию,\nподставляется после добавления\nочередной панели"),
         m_panelPrefix);
    Page(m_pages, QStringLiteral("TabSheet3"), QStringLiteral("Короб"),
         QStringLiteral("Название короба по умолчанию,\nподставляется после добавления\nочередного короба"),
         m_boxPrefix);
    Page(m_pages, QStringLiteral("TabSheet4"), QStringLiteral("Подстановка"),
         QStringLiteral("Подставлять размеры для правил"), m_podst);
    if (QWidget *page = m_pages->findChild<QWidget *>(settings.Value(SettingKeys::SettActivePage)))
        m_pages->setCurrentWidget(page);

    auto *buttons = DialogButtons(this, QStringLiteral("Button1"), QStringLiteral("Button2"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addWidget(buttons);
}

TSett::Values TSett::Stored() const
{
    Values values;
    values.constName = m_settings.Value(SettingKeys::SettConstName);
    values.constKorobName = m_settings.Value(SettingKeys::SettConstKorobName);
    values.podst = m_settings.BoolValue(SettingKeys::SettPodst);
    return values;
}

bool TSett::Edit(Values *values)
{
    m_decimals->setValue(values->decimals);
    m_panelPrefix->setText(values->constName);
    m_boxPrefix->setText(values->constKorobName);
    m_podst->setChecked(values->podst);
    const bool accepted = exec() == QDialog::Accepted;
    m_settings.SetValue(SettingKeys::SettActivePage, m_pages->currentWidget()->objectName());
    if (!accepted)
        return false;
    *values = {m_decimals->Value(), m_panelPrefix->text(), m_boxPrefix->text(), m_podst->isChecked()};
    Store(*values);
    return true;
}

void TSett::Store(const Values &values)
{
    m_settings.SetValue(SettingKeys::SettConstName, values.constName);
    m_settings.SetValue(SettingKeys::SettConstKorobName, values.constKorobName);
    m_settings.SetValue(SettingKeys::SettPodst, Settings::BoolText(values.podst));
    m_settings.SetValue(SettingKeys::Decimals, values.decimals);
    (void)m_settings.Save();
}
