#pragma once

#include "BoxInput.h"
#include "core/model/TMyPanel.h"

#include <QStringList>

#include <vector>

class ReferenceDirectories;
class TPanelList;
struct TKorobPanel;

// Turns a box into order panels: each rule panel named in the composition
// is sized from the box by the rule and given its material and edges
// through the colour scheme. A box is added whole or not at all.
namespace BoxConstruction {

inline const QString Heading = QStringLiteral("Добавление короба невозможно по следующим причинам:");

struct Size
{
    int length = 0;
    int width = 0;
    bool tooLarge = false;
};
// The panel's length and width in a box of that height, width and depth;
// 0 and 0 for a plane and texture direction that do not go together, and
// with tooLarge for a size beyond 32 bits.
Size PanelSize(const TKorobPanel &entry, int height, int width, int depth);

// Why the box's name or description cannot be stored in the order file or
// in a box line; empty when both can.
QStringList TextReasons(const BoxInput &box);

// The box's panels as they would go into the order, or the reasons why
// the box cannot be built (then panels is left empty).
QStringList Prepare(const BoxInput &box, const ReferenceDirectories &directories, const TPanelList &order,
                    std::vector<TMyPanel> *panels);
// The same where the caller knows whether the order has a box of that name.
QStringList Prepare(const BoxInput &box, const ReferenceDirectories &directories, bool nameTaken,
                    std::vector<TMyPanel> *panels);
// The panels are appended to the order, or, with reasons, nothing is.
QStringList Build(const BoxInput &box, const ReferenceDirectories &directories, TPanelList *order);

} // namespace BoxConstruction
