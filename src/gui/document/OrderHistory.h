#pragma once

#include <QObject>
#include <QString>

#include <memory>

class OrderDocument;
class OrderEdit;
class QAction;
class QUndoStack;

// The undo history of the order. Commands hand it the steps they prepared
// (an OrderEdit with the text that names it); it carries them out through
// the document and keeps them, holding only what each step changed. A new,
// opened or closed order, and any change of the directories the panels
// point into, start a fresh history.
class OrderHistory : public QObject
{
    Q_OBJECT

public:
    static inline const QString UndoCaption = QStringLiteral("Отменить");
    static inline const QString RedoCaption = QStringLiteral("Повторить");

    OrderHistory(OrderDocument &document, QObject *parent = nullptr);
    ~OrderHistory() override;

    // Carries the step out and keeps it, unless it changes nothing.
    void Do(std::unique_ptr<OrderEdit> edit, const QString &text);
    // Keeps a step the document has already carried out (BeginStep ... EndStep).
    void Keep(std::unique_ptr<OrderEdit> edit, const QString &text);

    void Undo();
    void Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    void Clear();
    QUndoStack *Stack() const { return m_stack; }

    // "Отменить: добавление панели «Бок»"; the bare caption when there is
    // nothing to undo, and then the action is disabled.
    void Track(QAction *undo, QAction *redo);

    // Texts of the steps.
    static QString AddPanelText(const QString &name);
    static QString ChangePanelText(const QString &name);
    static QString DeletePanelText(const QString &name);
    static QString AddBoxText(const QString &name);
    static QString DeleteBoxText(const QString &name);
    static QString UnfoldText();
    static QString ImportText(const QString &file);

private:
    OrderDocument &m_document;
    QUndoStack *m_stack;
};
