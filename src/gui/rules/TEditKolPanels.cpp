/*
 * A modal dialog that edits the count in one composition line "name, count". Edit splits the line,
 * shows the name read-only and the count in a number field, and on OK writes the line back with
 * the new count.
 */
#include "TEditKolPanels.h"

#include "gui/widgets/DialogButtons.h"
#include "gui/widgets/NumberField.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TEditKolPanels::TEditKolPanels(QWidget *parent)
    : QDialog(parent)
    , m_name(new QLineEdit(this))
    , m_count(new NumberField(this, QStringLiteral("SpinEdit1"), 0, 10000, 0, 0))
{
    setObjectName(QStringLiteral("EditKolPanels"));
    setWindowTitle(QStringLiteral("Изменение панелей"));
    m_name->setObjectName(QStringLiteral("Edit1"));
    m_name->setReadOnly(true);
    auto *buttons = DialogButtons(this, QStringLiteral("OKBtn"), QStringLiteral("CancelBtn"));
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Наименование"), m_name);
    form->addRow(QStringLiteral("Количество"), m_count);
    form->addRow(buttons);
}

bool TEditKolPanels::Edit(QString *compositionLine)
{
    const QString separator = QStringLiteral(", ");
    const qsizetype at = compositionLine->indexOf(separator);
    const QString name = at < 0 ? *compositionLine : compositionLine->left(at);
    m_name->setText(name);
    // Only the first ", " splits the line. Without it, the whole line is the name and the count
    // starts at 0, as it does when the text after it is not a number. For example, "Полка, 2"
    // shows Полка and 2.
    m_count->setValue(at < 0 ? 0 : compositionLine->mid(at + separator.size()).toInt());
    m_count->setFocus();
    // Selecting all of the count lets typing replace it at once.
    m_count->selectAll();
    if (exec() != QDialog::Accepted)
        return false;
    *compositionLine = name + separator + QString::number(m_count->Value());
    return true;
}
