#include "PanelCommands.h"

#include "MessageBox.h"
#include "OrderTree.h"
#include "PanelsTab.h"
#include "TMain.h"
#include "model/PanelEditing.h"
#include "model/ReasonMessage.h"
#include "model/TextFields.h"

PanelCommands::PanelCommands(TMain &main)
    : QObject(&main)
    , m_main(main)
{
}

void PanelCommands::Add()
{
    const PanelEditing::Result result =
        PanelEditing::AddPanel(m_main.Panels()->Input(), m_main.Directories(), &m_main.Order());
    if (result.panel) {
        m_main.Tree()->AppendPanel(*result.panel);
        m_main.RefreshBoxChoice();
    } else {
        MessageBox::Warning(&m_main, ReasonMessage::Compose(PanelEditing::AddHeading, result.reasons));
    }
    m_main.ShowTotals();
}

void PanelCommands::Change()
{
    QTreeWidgetItem *node = m_main.Tree()->currentItem();
    if (!node || node->childCount() > 0) {
        MessageBox::Warning(&m_main, NoPanelSelected);
    } else {
        const QString name = OrderTree::PanelName(node);
        const PanelEditing::Result result = PanelEditing::ChangePanel(
            name, OrderTree::BoxName(node), m_main.Panels()->Input(), m_main.Directories(), &m_main.Order());
        if (result.notFound)
            MessageBox::Warning(&m_main, PanelNotFound.arg(name));
        else if (!result.panel)
            MessageBox::Warning(&m_main, ReasonMessage::Compose(PanelEditing::ChangeHeading, result.reasons));
        else
            node->setText(0, PanelEditing::PanelText(*result.panel));
    }
    m_main.ShowTotals();
    m_main.RefreshBoxChoice();
}

void PanelCommands::Delete()
{
    QTreeWidgetItem *node = m_main.Tree()->currentItem();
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
    if (!m_main.Order().Find(name, box)) {
        MessageBox::Warning(&m_main, PanelNotFound.arg(name));
        return;
    }
    if (MessageBox::Question(&m_main, PanelEditing::DeletePanelQuestion(name, box), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    m_main.Order().DeleteByKey(name, box);
    QTreeWidgetItem *parent = node->parent();
    delete node;
    if (parent && parent->childCount() == 0)
        delete parent;
    m_main.ShowTotals();
    m_main.RefreshBoxChoice();
}

void PanelCommands::DeleteBoxNode(QTreeWidgetItem *node)
{
    const QString box = NameBeforeBracket(node->text(0));
    if (MessageBox::Question(&m_main, PanelEditing::DeleteBoxQuestion(box), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    PanelEditing::DeleteBox(box, &m_main.Order());
    delete node;
    m_main.ShowTotals();
    m_main.RefreshBoxChoice();
}

void PanelCommands::LoadFromNode(QTreeWidgetItem *node)
{
    if (!node || node->childCount() > 0)
        return;
    const TMyPanel *panel = m_main.Order().Find(OrderTree::PanelName(node), OrderTree::BoxName(node));
    if (!panel) {
        MessageBox::Warning(&m_main, PanelNotFound.arg(OrderTree::PanelName(node)));
        return;
    }
    m_main.Panels()->LoadPanel(*panel);
    m_main.ShowPanelsTab();
}
