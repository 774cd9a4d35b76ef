#pragma once

#include "TMyPanel.h"

#include <QStringList>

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

struct Result
{
    QStringList reasons;
    TMyPanel *panel = nullptr; // the panel now in the order, when accepted
    bool notFound = false;     // the panel to change is not in the order
};

// The panel of the input with its material and edges resolved through the
// scheme; a lookup that fails adds its reason.
TMyPanel Build(const PanelInput &input, const ReferenceDirectories &directories, QStringList *reasons);
Result AddPanel(const PanelInput &input, const ReferenceDirectories &directories, TPanelList *order);
// The changed panel stays in its box and moves to the end of the list.
Result ChangePanel(const QString &name, const QString &boxName, const PanelInput &input,
                   const ReferenceDirectories &directories, TPanelList *order);
void DeleteBox(const QString &boxName, TPanelList *order);

// Texts of the order tree: "name [description]", or the name alone.
QString PanelText(const TMyPanel &panel);
QString BoxText(const QString &boxName, const QString &description);
QString BoxText(const TMyPanel &firstPanel);
QString DeletePanelQuestion(const QString &name, const QString &boxName);
QString DeleteBoxQuestion(const QString &boxName);

} // namespace PanelEditing
