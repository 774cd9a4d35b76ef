#include "ZakImport.h"

#include "core/directories/ReferenceDirectories.h"
#include "core/base/NumberText.h"
#include "core/model/PanelEditing.h"
#include "core/base/ReasonMessage.h"
#include "core/model/TPanelList.h"
#include "core/base/TextFields.h"
#include "core/base/TextFile.h"

#include <QHash>

#include <algorithm>

namespace ZakImport {

namespace {

constexpr int kFirstEdgeField = 5;
constexpr int kMaterialField = 9;

// Reads field n as a whole number into value; the reason when it is not one.
QString ReadNumber(const QString &line, int n, int *value)
{
    const QString text = ColonField(line, n).trimmed();
    if (NumberText::ToInt(text, value))
        return {};
    return QStringLiteral("поле %1: «%2» %3")
        .arg(QString::number(n), TextFile::Visible(ColonField(line, n)), NumberText::NotInt(text));
}

// The link map's entries by old name, each name's entries in map order,
// so that a panel finds its links without a walk of the whole map.
using LinkIndex = QHash<QString, QList<int>>;

LinkIndex IndexLinks(const TRalvexMaterList &links)
{
    LinkIndex index;
    for (int i = 0; i < links.Count(); ++i)
        index[links.Item(i).OldName].append(i);
    return index;
}

// The entries, in map order, whose old name is one of names.
QList<int> LinksNamed(const LinkIndex &index, const QString (&names)[5])
{
    QList<int> found;
    for (const QString &name : names)
        found += index.value(name);
    // A name given for several sides reaches its entries once.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

const QString kNoMaterial = QStringLiteral("Не найден материал");
const QString kNoEdge = QStringLiteral("Не найдена торцовка");

// A link whose item the directories lack: named by the type and colour it
// stands for; a link that stands for nothing, by its first-generation name.
QString NotFound(const QString &reason, const TDMat &link)
{
    if (link.TypeName.isEmpty() && link.ColourName.isEmpty())
        return ReasonMessage::Named(reason, link.OldName);
    return reason + QStringLiteral(" - ") + link.TypeName + u' ' + link.ColourName;
}

// Blank lines, which editors leave at the end of a file or between panels,
// hold no panel.
bool IsBlank(const QString &line)
{
    for (const QChar c : line) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

// Gives the panel its material, edges and scheme from the link map; the
// last matching link wins for the references, the first for the scheme.
void Link(const QString &line, const ReferenceDirectories &d, const LinkIndex &index, TMyPanel *panel,
          QStringList *reasons)
{
    const TMyTorec **edges[] = {&panel->Torec1, &panel->Torec2, &panel->Torec3, &panel->Torec4};
    bool edgeLinked[4] = {false, false, false, false};
    bool materialLinked = false;
    QString names[5]; // the four edges, then the material
    for (int side = 0; side < 4; ++side)
        names[side] = ColonField(line, kFirstEdgeField + side);
    names[4] = ColonField(line, kMaterialField);

    for (int i : LinksNamed(index, names)) {
        const TDMat &link = d.Links.Item(i);
        for (int side = 0; side < 4; ++side) {
            if (names[side] != link.OldName)
                continue;
            edgeLinked[side] = true;
            *edges[side] = d.Torecs.FindEdge(link.Key());
            if (!*edges[side])
                reasons->append(NotFound(kNoEdge, link));
        }
        if (names[4] == link.OldName) {
            materialLinked = true;
            panel->Mater = d.Maters.FindMaterial(link.Key());
            if (!panel->Mater)
                reasons->append(NotFound(kNoMaterial, link));
            if (panel->Shem.isEmpty())
                panel->Shem = link.SchemeName;
        }
    }
    // No link for the name: the name the first generation gave is what the
    // link map lacks.
    if (!materialLinked)
        reasons->append(ReasonMessage::Named(kNoMaterial, TextFile::Visible(names[4])));
    for (int side = 0; side < 4; ++side) {
        if (!edgeLinked[side])
            reasons->append(ReasonMessage::Named(kNoEdge, TextFile::Visible(names[side])));
    }
}

// Reads one line (lineNumber, from 1) as a panel into the order, the
// reasons it is refused into reasons; the reason when a number cannot be read.
QString ImportLine(const QString &line, int lineNumber, const ReferenceDirectories &directories, const LinkIndex &links,
                   TPanelList *order, QStringList *reasons)
{
    if (IsBlank(line))
        return {};
    auto panel = std::make_unique<TMyPanel>();
    panel->Name = GetField(ColonField(line, 1), 1, u'/');
    QString error = ReadNumber(line, 2, &panel->Length);
    if (error.isEmpty())
        error = ReadNumber(line, 3, &panel->Width);
    if (error.isEmpty())
        error = ReadNumber(line, 4, &panel->Kol);
    if (!error.isEmpty())
        return error;
    for (const QString &reason : PanelEditing::SizeReasons(*panel))
        reasons->append(reason + QStringLiteral(": ") + ReasonMessage::Panel(panel->Name, QString())
                        + QStringLiteral(", строка ") + QString::number(lineNumber));
    panel->Slot = (ColonField(line, 10) == u"T" || ColonField(line, 11) == u"T") ? 1 : 0;
    Link(line, directories, links, panel.get(), reasons);
    order->Add(std::move(panel));
    return {};
}

} // namespace

OpenResult ImportLines(const QStringList &lines, const ReferenceDirectories &directories, TPanelList *order)
{
    OpenResult result;
    order->Clear();
    const LinkIndex links = IndexLinks(directories.Links);
    for (int i = 0; i < lines.size(); ++i) {
        const QString error = ImportLine(lines.at(i), i + 1, directories, links, order, &result.reasons);
        if (!error.isEmpty()) {
            result.status = Status::Error(error, i + 1);
            break;
        }
    }
    if (!result.status || !result.reasons.isEmpty())
        order->Clear();
    return result;
}

OpenResult Import(const QString &path, const ReferenceDirectories &directories, TPanelList *order)
{
    OpenResult result;
    bool opened = false;
    int lineNumber = 0;
    const LinkIndex links = IndexLinks(directories.Links);
    result.status = TextFile::ReadEachLine(
        path,
        [&] {
            opened = true;
            order->Clear();
        },
        [&](const QString &line) {
            return ImportLine(line, ++lineNumber, directories, links, order, &result.reasons);
        });
    if (!opened)
        return result;
    if (!result.status || !result.reasons.isEmpty())
        order->Clear();
    result.orderReplaced = true;
    return result;
}

} // namespace ZakImport
