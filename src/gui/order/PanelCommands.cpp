/*
 * Each command reads the tab's input or the tree's current node, asks PanelEditing for a step, and
 * then either hands the step's edit to the history with a text naming the panel or box, or shows a
 * warning. No command changes the order itself: every change goes through m_history.Do, so each
 * one can be undone. A box node is refused by Change but deleted whole by Delete. LoadFromNode
 * looks the node's panel up in the order by name and box, fills the tab with it and then emits
 * panelLoaded.
 */
#include "PanelCommands.h"

#include "gui/widgets/MessageBox.h"
#include "gui/document/OrderHistory.h"
#include "OrderTree.h"
#include "PanelsTab.h"
#include "core/document/OrderDocument.h"
#include "core/model/PanelEditing.h"
#include "core/base/ReasonMessage.h"
#include "core/base/TextFields.h"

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
    // The step holds an edit, or no edit and the reasons it was refused.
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
    const QModelIndex node = m_tree.currentIndex();
    // An invalid index, meaning nothing is selected, gets the same warning as a box node.
    if (!node.isValid() || OrderTree::IsBox(node))
        MessageBox::Warning(m_window, NoPanelSelected);
    else
        ChangeNode(node);
    // The box choice returns to a loose panel whatever came of it.
    m_tab.SelectLoose();
}

void PanelCommands::ChangeNode(const QModelIndex &node)
{
    const QString name = OrderTree::PanelName(node);
    PanelEditing::Step step = PanelEditing::ChangePanel(name, OrderTree::BoxName(node), m_tab.Input(),
                                                        m_document.Directories(), m_document.Order());
    // notFound is tested first, so a panel missing from the order gets its own message rather than
    // an empty list of reasons.
    if (step.notFound)
        MessageBox::Warning(m_window, PanelNotFound.arg(name));
    else if (!step.edit)
        MessageBox::Warning(m_window, ReasonMessage::Compose(PanelEditing::ChangeHeading, step.reasons));
    else
        m_history.Do(std::move(step.edit), OrderHistory::ChangePanelText(name));
}

void PanelCommands::Delete()
{
    const QModelIndex node = m_tree.currentIndex();
    // With nothing selected, Delete does nothing, while Change warns.
    if (!node.isValid())
        return;
    if (OrderTree::IsBox(node))
        DeleteBoxNode(node);
    else
        DeletePanelNode(node);
}

void PanelCommands::DeletePanelNode(const QModelIndex &node)
{
    const QString name = OrderTree::PanelName(node);
    const QString box = OrderTree::BoxName(node);
    // The panel is looked up before the question, so a node whose panel has left the order warns
    // instead of asking.
    if (!m_document.Order().Find(name, box)) {
        MessageBox::Warning(m_window, PanelNotFound.arg(name));
        return;
    }
    // Only Yes goes on; No or closing the dialog leaves the order as it was.
    if (MessageBox::Question(m_window, PanelEditing::DeletePanelQuestion(name, box), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    m_history.Do(PanelEditing::DeletePanel(name, box, m_document.Order()), OrderHistory::DeletePanelText(name));
}

void PanelCommands::DeleteBoxNode(const QModelIndex &node)
{
    // The box name comes from the node's text, cut at the bracket, not from BoxName.
    const QString box = NameBeforeBracket(OrderTree::Text(node));
    if (MessageBox::Question(m_window, PanelEditing::DeleteBoxQuestion(box), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    m_history.Do(PanelEditing::DeleteBox(box, m_document.Order()), OrderHistory::DeleteBoxText(box));
}

void PanelCommands::LoadFromNode(const QModelIndex &node)
{
    if (!node.isValid() || OrderTree::IsBox(node))
        return;
    // The panel is taken from the order, not from the tree, so the tab gets the order's current
    // values.
    const TMyPanel *panel = m_document.Order().Find(OrderTree::PanelName(node), OrderTree::BoxName(node));
    if (!panel) {
        MessageBox::Warning(m_window, PanelNotFound.arg(OrderTree::PanelName(node)));
        return;
    }
    m_tab.LoadPanel(*panel);
    // Emitted only after the tab holds the panel.
    Q_EMIT panelLoaded();
}
