#pragma once

#include "OrderEdit.h"
#include "TMyPanel.h"

#include <QStringList>

#include <memory>

class ReferenceDirectories;
class TPanelList;

// What the panels tab describes: types, not materials; the colours come
// from the colour scheme.
struct PanelInput
{
    QString scheme;
    QString name;
    QString edgeTypes[4];
    int length = 0;
    int width = 0;
    int slot = 0;
    QString materialType;
    int kol = 1;
    bool cutting = true;
    QString description;
    QString boxName; // empty: a loose panel
};

// Adding, changing and deleting panels of the order, with every reason a
// refusal has.
namespace PanelEditing {

inline const QString AddHeading = QStringLiteral("Добавление невозможно по следующим причинам:");
inline const QString ChangeHeading = QStringLiteral("Изменение невозможно по следующим причинам:");

// The step of editing that the order document carries out, or the reasons
// it is refused.
struct Step
{
    QStringList reasons;
    std::unique_ptr<OrderEdit> edit; // when accepted
    bool notFound = false; // the panel to change is not in the order
};

// The reasons a count or size below 1 is refused, as the panels tab gives
// them; opening an order gives the same for its panels.
// A count no layout could take: the pieces of one run are held to this in
// all, so a line above it is a slip of the keyboard or a damaged file.
inline constexpr int MaxKol = 2'000'000;

QStringList SizeReasons(const TMyPanel &panel);
// The panel of the input with its material and edges resolved through the
// scheme; a lookup that fails adds its reason. With `was`, the panel being
// changed: while the scheme and a type stay as they were, the material or
// edge keeps its colour, which an import may have given other than the scheme's.
TMyPanel Build(const PanelInput &input, const ReferenceDirectories &directories, QStringList *reasons,
               const TMyPanel *was = nullptr);
Step AddPanel(const PanelInput &input, const ReferenceDirectories &directories, const TPanelList &order);
// The changed panel stays in its box and moves to the end of the list.
Step ChangePanel(const QString &name, const QString &boxName, const PanelInput &input,
                 const ReferenceDirectories &directories, const TPanelList &order);
// Every panel of that name in that box ("" for a loose panel).
std::unique_ptr<OrderEdit> DeletePanel(const QString &name, const QString &boxName, const TPanelList &order);
std::unique_ptr<OrderEdit> DeleteBox(const QString &boxName, const TPanelList &order);

// Texts of the order tree: "name [description]", or the name alone.
QString PanelText(const TMyPanel &panel);
QString BoxText(const QString &boxName, const QString &description);
QString BoxText(const TMyPanel &firstPanel);
QString DeletePanelQuestion(const QString &name, const QString &boxName);
QString DeleteBoxQuestion(const QString &boxName);

} // namespace PanelEditing
