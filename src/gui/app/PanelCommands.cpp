#include "PanelCommands.h"

#include "MessageBox.h"
#include "OrderHistory.h"
#include "OrderTree.h"
#include "PanelsTab.h"
#include "app/OrderDocument.h"
#include "model/PanelEditing.h"
#include "model/ReasonMessage.h"
#include "model/TextFields.h"

PanelCommands::PanelCommands(QWidget *window, OrderDocument &document, OrderHistory &history, OrderTree &tree,
                             PanelsTab &tab)
    : QObject(window)
    , m_window(window)
    , m_document(document)
    , m_history(history)
    , m_tree(tree)
    , m_tab(tab)
{
}

void PanelCommands::Add()
{
    const PanelInput input = m_tab.Input();
    PanelEditing::Step step = PanelEditing::AddPanel(input, m_document.Directories(), m_document.Order());
    if (step.edit)
        m_history.Do(std::move(step.edit), OrderHistory::AddPanelText(input.name));
    else
        MessageBox::Warning(m_window, ReasonMessage::Compose(PanelEditing::AddHeading, step.reasons));
    // Refused or not, the name field offers the next default name.
    m_tab.SetPanelName(m_document.Order().NextPanelName(m_document.InForce().constName));
}

void PanelCommands::Change()
{
    QTreeWidgetItem *node = m_tree.currentItem();
    if (!node || node->childCount() > 0)
        MessageBox::Warning(m_window, NoPanelSelected);
    else
        ChangeNode(node);
    // The box choice returns to a loose panel whatever came of it.
    m_tab.SelectLoose();
}

void PanelCommands::ChangeNode(QTreeWidgetItem *node)
{
    const QString name = OrderTree::PanelName(node);
    PanelEditing::Step step = PanelEditing::ChangePanel(name, OrderTree::BoxName(node), m_tab.Input(),
                                                        m_document.Directories(), m_document.Order());
    if (step.notFound)
        MessageBox::Warning(m_window, PanelNotFound.arg(name));
    else if (!step.edit)
        MessageBox::Warning(m_window, ReasonMessage::Compose(PanelEditing::ChangeHeading, step.reasons));
    else
        m_history.Do(std::move(step.edit), OrderHistory::ChangePanelText(name));
}

void PanelCommands::Delete()
{
    QTreeWidgetItem *node = m_tree.currentItem();
    if (!node)
        return;
    if (node->childCount() > 0)
        DeleteBoxNode(node);
    else
        DeletePanelNode(node);
}

void PanelCommands::DeletePanelNode(QTreeWidgetItem *node)
{
    const QString name = OrderTree::PanelName(node);
    const QString box = OrderTree::BoxName(node);
    if (!m_document.Order().Find(name, box)) {
        MessageBox::Warning(m_window, PanelNotFound.arg(name));
        return;
    }
    if (MessageBox::Question(m_window, PanelEditing::DeletePanelQuestion(name, box), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    m_history.Do(PanelEditing::DeletePanel(name, box, m_document.Order()), OrderHistory::DeletePanelText(name));
}

void PanelCommands::DeleteBoxNode(QTreeWidgetItem *node)
{
    const QString box = NameBeforeBracket(node->text(0));
    if (MessageBox::Question(m_window, PanelEditing::DeleteBoxQuestion(box), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    m_history.Do(PanelEditing::DeleteBox(box, m_document.Order()), OrderHistory::DeleteBoxText(box));
}

void PanelCommands::LoadFromNode(QTreeWidgetItem *node)
{
    if (!node || node->childCount() > 0)
        return;
    const TMyPanel *panel = m_document.Order().Find(OrderTree::PanelName(node), OrderTree::BoxName(node));
    if (!panel) {
        MessageBox::Warning(m_window, PanelNotFound.arg(OrderTree::PanelName(node)));
        return;
    }
    m_tab.LoadPanel(*panel);
    Q_EMIT panelLoaded();
}
