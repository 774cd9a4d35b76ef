#include "TPropil.h"

#include "RecordDelegate.h"
#include "gui/widgets/DialogButtons.h"
#include "gui/widgets/MessageBox.h"
#include "core/base/NumberText.h"
#include "core/directories/TMyPaz.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TPropil::TPropil(QWidget *parent)
    : QDialog(parent, Qt::Tool)
    , m_price(new QLineEdit(this))
{
    setObjectName(QStringLiteral("Propil"));
    setWindowTitle(QStringLiteral("Пропил"));
    m_price->setObjectName(QStringLiteral("RxCalcEdit1"));
    m_price->setAlignment(Qt::AlignRight);
    auto *label = new QLabel(QStringLiteral("Стоимость"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setBuddy(m_price);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_price);
    layout->addWidget(DialogButtons(this, QStringLiteral("OKBtn"), QStringLiteral("CancelBtn")));
}

bool TPropil::Edit(TMyPaz *paz)
{
    m_price->setText(NumberText::FromDouble(paz->Price));
    m_price->selectAll();
    m_price->setFocus();
    if (exec() != QDialog::Accepted)
        return false;
    paz->Price = m_value;
    return true;
}

void TPropil::accept()
{
    const QString text = m_price->text().trimmed();
    if (!NumberText::ToDouble(text, &m_value)) {
        MessageBox::Error(this, RecordDelegate::NotANumber.arg(m_price->text()));
        m_price->setFocus();
        return;
    }
    if (mayWrite && !mayWrite())
        return;
    QDialog::accept();
}
