#include "NameListEditor.h"

#include "TypedText.h"
#include "gui/widgets/DialogButtons.h"
#include "core/base/StoredText.h"
#include "gui/widgets/InputBox.h"
#include "gui/widgets/MessageBox.h"
#include "gui/widgets/RowActions.h"
#include "gui/widgets/StandardIcon.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A small button above the list, and the same command in the list's menu.
QAction *SmallButton(QWidget *parent, QLayout *strip, QMenu *menu, const QString &name, const QString &hint,
                     QStyle::StandardPixmap glyph)
{
    auto *action = new QAction(StandardIcon(parent, glyph), hint, parent);
    action->setStatusTip(hint);
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setDefaultAction(action);
    button->setAccessibleName(hint);
    button->setAutoRaise(true);
    strip->addWidget(button);
    menu->addAction(action);
    return action;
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
    // A list is named by its own name only, not by its label.
    m_list->setAccessibleName(texts.caption);
    auto *label = new QLabel(texts.caption + u':', this);
    label->setBuddy(m_list);

    auto *strip = new QHBoxLayout;
    strip->setSpacing(1);
    auto *menu = new QMenu(m_list);
    menu->setObjectName(QStringLiteral("ListMenu"));
    connect(SmallButton(this, strip, menu, QStringLiteral("AddBtn"), QStringLiteral("Добавить"),
                        QStyle::SP_FileDialogNewFolder),
            &QAction::triggered, this, &NameListEditor::Add);
    QAction *change = SmallButton(this, strip, menu, QStringLiteral("ChangeBtn"), texts.changeHint,
                                  QStyle::SP_FileDialogDetailedView);
    connect(change, &QAction::triggered, this, &NameListEditor::Change);
    connect(SmallButton(this, strip, menu, QStringLiteral("DeleteBtn"), texts.deleteHint, QStyle::SP_TrashIcon),
            &QAction::triggered, this, &NameListEditor::Delete);
    strip->addStretch();
    connect(m_list, &QListWidget::itemDoubleClicked, this, &NameListEditor::Change);
    // F2 and Space change the name as a double-click does; Enter is the
    // dialog's OK.
    auto *rows = new RowActions(m_list, {Qt::Key_F2, Qt::Key_Space}, [this](const QModelIndex &) { Change(); });
    rows->SetMenu(menu);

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
    const QString question = DeleteQuestion.arg(m_list->item(row)->text());
    if (MessageBox::Question(this, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        delete m_list->takeItem(row);
}

TColors::TColors(QWidget *parent)
    : NameListEditor({QStringLiteral("Colors"), QStringLiteral("Цвета"), QStringLiteral("Cols"),
                      QStringLiteral("Цвета"), Duplicate, QStringLiteral("Изменить выделенный"),
                      QStringLiteral("Удалить"), NothingSelected},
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
