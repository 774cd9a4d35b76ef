#include "OrderHistory.h"

#include "core/document/OrderDocument.h"

#include <QAction>
#include <QUndoCommand>
#include <QUndoStack>

namespace {

class OrderStep : public QUndoCommand
{
public:
    OrderStep(OrderDocument &document, std::unique_ptr<OrderEdit> edit, const QString &text, bool done)
        : QUndoCommand(text)
        , m_document(document)
        , m_edit(std::move(edit))
        , m_done(done)
    {
    }

    void redo() override
    {
        // A step kept after the document carried it out is not done twice.
        if (m_done) {
            m_done = false;
            return;
        }
        m_document.Apply(*m_edit);
    }

    void undo() override { m_document.Revert(*m_edit); }

private:
    OrderDocument &m_document;
    std::unique_ptr<OrderEdit> m_edit;
    bool m_done;
};

QString Named(const char *what, const QString &name)
{
    return QString::fromUtf8(what) + QStringLiteral(" «") + name + QStringLiteral("»");
}

void Follow(QAction *action, const QString &caption, bool enabled, const QString &step)
{
    action->setEnabled(enabled);
    action->setText(enabled && !step.isEmpty() ? caption + QStringLiteral(": ") + step : caption);
}

} // namespace

OrderHistory::OrderHistory(OrderDocument &document, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_stack(new QUndoStack(this))
{
    connect(&document, &OrderDocument::orderReset, this, &OrderHistory::Clear);
    connect(&document, &OrderDocument::directoriesChanged, this, &OrderHistory::Clear);
}

OrderHistory::~OrderHistory() = default;

void OrderHistory::Do(std::unique_ptr<OrderEdit> edit, const QString &text)
{
    if (edit->ChangesNothing()) {
        m_document.Apply(*edit);
        return;
    }
    m_stack->push(new OrderStep(m_document, std::move(edit), text, false));
}

void OrderHistory::Keep(std::unique_ptr<OrderEdit> edit, const QString &text)
{
    if (!edit->ChangesNothing())
        m_stack->push(new OrderStep(m_document, std::move(edit), text, true));
}

void OrderHistory::Undo()
{
    m_stack->undo();
}

void OrderHistory::Redo()
{
    m_stack->redo();
}

bool OrderHistory::CanUndo() const
{
    return m_stack->canUndo();
}

bool OrderHistory::CanRedo() const
{
    return m_stack->canRedo();
}

void OrderHistory::Clear()
{
    m_stack->clear();
}

void OrderHistory::Track(QAction *undo, QAction *redo)
{
    // The menu's captions, with the letters the menu gave them.
    const auto caption = [](const QAction *action, const QString &plain) {
        return QString(action->text()).remove(u'&') == plain ? action->text() : plain;
    };
    const auto update = [this, undo, redo, undoCaption = caption(undo, UndoCaption),
                         redoCaption = caption(redo, RedoCaption)] {
        Follow(undo, undoCaption, m_stack->canUndo(), m_stack->undoText());
        Follow(redo, redoCaption, m_stack->canRedo(), m_stack->redoText());
    };
    connect(m_stack, &QUndoStack::indexChanged, undo, update);
    connect(m_stack, &QUndoStack::canUndoChanged, undo, update);
    connect(m_stack, &QUndoStack::canRedoChanged, undo, update);
    connect(m_stack, &QUndoStack::undoTextChanged, undo, update);
    connect(m_stack, &QUndoStack::redoTextChanged, undo, update);
    connect(undo, &QAction::triggered, this, &OrderHistory::Undo);
    connect(redo, &QAction::triggered, this, &OrderHistory::Redo);
    update();
}

QString OrderHistory::AddPanelText(const QString &name)
{
    return Named("добавление панели", name);
}

QString OrderHistory::ChangePanelText(const QString &name)
{
    return Named("изменение панели", name);
}

QString OrderHistory::DeletePanelText(const QString &name)
{
    return Named("удаление панели", name);
}

QString OrderHistory::AddBoxText(const QString &name)
{
    return Named("добавление короба", name);
}

QString OrderHistory::DeleteBoxText(const QString &name)
{
    return Named("удаление короба", name);
}

QString OrderHistory::UnfoldText()
{
    return QStringLiteral("раскладка буфера на панели");
}

QString OrderHistory::ImportText(const QString &file)
{
    return Named("импорт из CSV", file);
}
