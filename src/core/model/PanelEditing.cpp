#include "PanelEditing.h"

#include "core/base/StoredText.h"
#include "TPanelList.h"
#include "core/directories/ReferenceDirectories.h"

namespace PanelEditing {

namespace {

const QString kNotUnique = QStringLiteral("Название панели должно быть уникальным");

// A panel is known by its name and its box's: a loose panel "Бок1" and the
// panel "Бок" of box "1" are two panels, whatever their names run together give.
bool Exists(const TPanelList &order, const QString &name, const QString &boxName)
{
    return order.Find(name, boxName) != nullptr;
}

void CheckSizes(const TMyPanel &panel, QStringList *reasons)
{
    if (panel.Name.isEmpty())
        reasons->append(QStringLiteral("Название панели не должно быть пустым"));
    *reasons += SizeReasons(panel);
}

// Gives the panel the box fields of the box's panels; false when the box
// already has a panel of that name.
bool JoinBox(const TPanelList &order, const QString &boxName, TMyPanel *panel)
{
    bool unique = true;
    for (int i = 0; i < order.Count(); ++i) {
        const TMyPanel &p = order.Item(i);
        if (p.KName != boxName)
            continue;
        panel->KDescription = p.KDescription;
        panel->KKol = p.KKol;
        panel->KType = p.KType;
        panel->KName = p.KName;
        if (p.Name == panel->Name)
            unique = false;
    }
    return unique;
}

} // namespace

QStringList SizeReasons(const TMyPanel &panel)
{
    QStringList reasons;
    if (panel.Kol < 1)
        reasons.append(QStringLiteral("Количество должно быть больше 0"));
    if (panel.Kol > MaxKol)
        reasons.append(QStringLiteral("Количество %1 больше 2 000 000").arg(panel.Kol));
    if (panel.Width < 1)
        reasons.append(QStringLiteral("Ширина должна быть больше 0"));
    if (panel.Length < 1)
        reasons.append(QStringLiteral("Длина должна быть больше 0"));
    return reasons;
}

TMyPanel Build(const PanelInput &input, const ReferenceDirectories &d, QStringList *reasons, const TMyPanel *was)
{
    TMyPanel panel;
    panel.Name = input.name;
    const bool sameScheme = was && was->Shem == input.scheme;
    if (sameScheme && was->Mater && was->Mater->NMater == input.materialType)
        panel.Mater = was->Mater;
    else
        panel.Mater = d.ResolveMaterial(input.scheme, input.materialType, reasons);
    const TMyTorec **edges[] = {&panel.Torec1, &panel.Torec2, &panel.Torec3, &panel.Torec4};
    const TMyTorec *const wasEdges[] = {was ? was->Torec1 : nullptr, was ? was->Torec2 : nullptr,
                                        was ? was->Torec3 : nullptr, was ? was->Torec4 : nullptr};
    for (int side = 0; side < 4; ++side) {
        if (sameScheme && wasEdges[side] && wasEdges[side]->NTorec == input.edgeTypes[side])
            *edges[side] = wasEdges[side];
        else
            *edges[side] = d.ResolveEdge(input.scheme, input.edgeTypes[side], reasons);
    }
    panel.Kol = input.kol;
    panel.Slot = input.slot;
    panel.Width = input.width;
    panel.Length = input.length;
    panel.Shem = input.scheme;
    panel.Cutting = input.cutting;
    panel.Description = input.description;
    CheckSizes(panel, reasons);
    *reasons += StoredText::Reasons(QStringLiteral("Название панели"), input.name, {}, true);
    *reasons += StoredText::Reasons(QStringLiteral("Описание панели"), input.description, {}, true);
    return panel;
}

Step AddPanel(const PanelInput &input, const ReferenceDirectories &directories, const TPanelList &order)
{
    Step step;
    if (input.boxName.isEmpty() && Exists(order, input.name, QString()))
        step.reasons.append(kNotUnique);
    TMyPanel panel = Build(input, directories, &step.reasons);
    if (!input.boxName.isEmpty() && !JoinBox(order, input.boxName, &panel))
        step.reasons.append(QStringLiteral("Название панели в пределах короба должно быть уникальным"));
    if (step.reasons.isEmpty()) {
        step.edit = std::make_unique<OrderEdit>();
        step.edit->Append(panel);
    }
    return step;
}

Step ChangePanel(const QString &name, const QString &boxName, const PanelInput &input,
                 const ReferenceDirectories &directories, const TPanelList &order)
{
    Step step;
    const TMyPanel *old = order.Find(name, boxName);
    if (!old) {
        step.notFound = true;
        return step;
    }
    TMyPanel panel = Build(input, directories, &step.reasons, old);
    panel.KName = old->KName;
    panel.KDescription = old->KDescription;
    panel.KKol = old->KKol;
    panel.KType = old->KType;
    if (panel.Name != old->Name && Exists(order, panel.Name, panel.KName))
        step.reasons.append(kNotUnique);
    if (!step.reasons.isEmpty())
        return step;
    step.edit = DeletePanel(name, boxName, order);
    step.edit->Append(panel);
    step.edit->SetReplacing(true);
    return step;
}

std::unique_ptr<OrderEdit> DeletePanel(const QString &name, const QString &boxName, const TPanelList &order)
{
    auto edit = std::make_unique<OrderEdit>();
    edit->TakeOutWhere(order, [&](const TMyPanel &p) { return p.Name == name && p.KName == boxName; });
    return edit;
}

std::unique_ptr<OrderEdit> DeleteBox(const QString &boxName, const TPanelList &order)
{
    auto edit = std::make_unique<OrderEdit>();
    edit->TakeOutWhere(order, [&](const TMyPanel &p) { return p.KName == boxName; });
    return edit;
}

QString PanelText(const TMyPanel &panel)
{
    return panel.Description.isEmpty() ? panel.Name : panel.Name + QStringLiteral(" [") + panel.Description + u']';
}

QString BoxText(const QString &boxName, const QString &description)
{
    return description.isEmpty() ? boxName : boxName + QStringLiteral(" [") + description + u']';
}

QString BoxText(const TMyPanel &firstPanel)
{
    return BoxText(firstPanel.KName, firstPanel.KDescription);
}

QString DeletePanelQuestion(const QString &name, const QString &boxName)
{
    QString question = QStringLiteral("Удалить панель ") + name;
    if (!boxName.isEmpty())
        question += QStringLiteral(", относящуюся к коробу ") + boxName;
    return question + u'?';
}

QString DeleteBoxQuestion(const QString &boxName)
{
    return QStringLiteral("Удалить короб ") + boxName + u'?';
}

} // namespace PanelEditing
