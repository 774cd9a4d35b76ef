#include "NameListEditor.h"

#include "TypedText.h"
#include "app/DialogButtons.h"
#include "model/StoredText.h"
#include "app/InputBox.h"
#include "app/MessageBox.h"
#include "app/StandardIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *SmallButton(QWidget *parent, const QString &name, const QString &hint, QStyle::StandardPixmap glyph)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(StandardIcon(parent, glyph));
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setAccessibleName(hint);
    button->setAutoRaise(true);
    return button;
}

} // namespace

NameListEditor::NameListEditor(const Texts &texts, QWidget *parent)
    : QDialog(parent)
    , m_texts(texts)
    , m_list(new QListWidget(this))
{
    setObjectName(texts.objectName);
    setWindowTitle(texts.caption);
    setSizeGripEnabled(true);
    m_list->setObjectName(texts.listName);
    auto *label = new QLabel(texts.caption + u':', this);
    label->setBuddy(m_list);

    auto *add = SmallButton(this, QStringLiteral("AddBtn"), QStringLiteral("Добавить"), QStyle::SP_FileDialogNewFolder);
    auto *change = SmallButton(this, QStringLiteral("ChangeBtn"), texts.changeHint, QStyle::SP_FileDialogDetailedView);
    auto *remove = SmallButton(this, QStringLiteral("DeleteBtn"), texts.deleteHint, QStyle::SP_TrashIcon);
    connect(add, &QToolButton::clicked, this, &NameListEditor::Add);
    connect(change, &QToolButton::clicked, this, &NameListEditor::Change);
    connect(remove, &QToolButton::clicked, this, &NameListEditor::Delete);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &NameListEditor::Change);

    auto *strip = new QHBoxLayout;
    strip->setSpacing(1);
    strip->addWidget(add);
    strip->addWidget(change);
    strip->addWidget(remove);
    strip->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(strip);
    layout->addWidget(label);
    layout->addWidget(m_list, 1);
    layout->addWidget(DialogButtons(this, QStringLiteral("OKBtn"), QStringLiteral("CancelBtn")));
    resize(260, 340);
}

bool NameListEditor::Edit(QStringList *names)
{
    m_list->clear();
    m_list->addItems(*names);
    if (exec() != QDialog::Accepted)
        return false;
    names->clear();
    for (int i = 0; i < m_list->count(); ++i)
        names->append(m_list->item(i)->text());
    return true;
}

void NameListEditor::accept()
{
    if (mayWrite && !mayWrite())
        return;
    QDialog::accept();
}

// The names go into the materials, edge bandings and schemes files and into
// the keys of the order file.
bool NameListEditor::Storable(const QString &name)
{
    return TypedText::Storable(this, Prompt, name, StoredText::Backtick + StoredText::Bar + StoredText::Tilde);
}

bool NameListEditor::Exists(const QString &name, int except) const
{
    for (int i = 0; i < m_list->count(); ++i) {
        if (i != except && m_list->item(i)->text() == name)
            return true;
    }
    return false;
}

void NameListEditor::Add()
{
    const QString name = InputBox::Ask(this, m_texts.inputCaption, Prompt, QString());
    if (name.isEmpty() || !Storable(name))
        return;
    if (Exists(name, -1)) {
        MessageBox::Warning(this, m_texts.duplicate);
        return;
    }
    m_list->addItem(name);
    m_list->setCurrentRow(m_list->count() - 1);
}

void NameListEditor::Change()
{
    const int row = m_list->currentRow();
    if (row < 0 || !m_list->currentItem()->isSelected())
        return;
    const QString old = m_list->item(row)->text();
    const QString name = InputBox::Ask(this, m_texts.inputCaption, Prompt, old);
    if (name == old || !Storable(name))
        return;
    if (Exists(name, row)) {
        MessageBox::Warning(this, m_texts.duplicate);
        return;
    }
    m_list->item(row)->setText(name);
}

void NameListEditor::Delete()
{
    const int row = m_list->currentRow();
    if (row < 0 || !m_list->currentItem()->isSelected()) {
        if (!m_texts.nothingToDelete.isEmpty())
            MessageBox::Warning(this, m_texts.nothingToDelete);
        return;
    }
    delete m_list->takeItem(row);
}

TColors::TColors(QWidget *parent)
    : NameListEditor({QStringLiteral("Colors"), QStringLiteral("Цвета"), QStringLiteral("Cols"), QStringLiteral("Цвета"),
                      Duplicate, QStringLiteral("Изменить выделенный"), QStringLiteral("Удалить"), NothingSelected},
                     parent)
{
}

TTypeMater::TTypeMater(QWidget *parent)
    : NameListEditor({QStringLiteral("TypeMater"), QStringLiteral("Типы материалов"), QStringLiteral("TipMater"),
                      QStringLiteral("Тип материала"), Duplicate, QStringLiteral("Изменить"),
                      QStringLiteral("Удалить выделенный"), QString()},
                     parent)
{
}

TTypeTorec::TTypeTorec(QWidget *parent)
    : NameListEditor({QStringLiteral("TypeTorec"), QStringLiteral("Типы торцовок"), QStringLiteral("TipTorec"),
                      QStringLiteral("Тип торцовки"), TTypeMater::Duplicate, QStringLiteral("Изменить"),
                      QStringLiteral("Удалить выделенный"), QString()},
                     parent)
{
}
