#include "ZakImport.h"

#include "directories/ReferenceDirectories.h"
#include "model/NumberText.h"
#include "model/TPanelList.h"
#include "model/TextFields.h"
#include "model/TextFile.h"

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
    return QStringLiteral("поле %1: «%2» не является целым числом").arg(n).arg(TextFile::Visible(ColonField(line, n)));
}

// Gives the panel its material, edges and scheme from the link map; the
// last matching link wins for the references, the first for the scheme.
void Link(const QString &line, const ReferenceDirectories &d, TMyPanel *panel, QStringList *reasons)
{
    const TMyTorec **edges[] = {&panel->Torec1, &panel->Torec2, &panel->Torec3, &panel->Torec4};
    bool edgeLinked[4] = {false, false, false, false};
    bool materialLinked = false;
    QString fields[4];
    for (int side = 0; side < 4; ++side)
        fields[side] = ColonField(line, kFirstEdgeField + side);
    const QString materialName = ColonField(line, kMaterialField);

    for (int i = 0; i < d.Links.Count(); ++i) {
        const TDMat &link = d.Links.Item(i);
        const QString named = link.TypeName + u' ' + link.ColourName;
        for (int side = 0; side < 4; ++side) {
            if (fields[side] != link.OldName)
                continue;
            edgeLinked[side] = true;
            *edges[side] = d.Torecs.FindEdge(link.Key());
            if (!*edges[side])
                reasons->append(QStringLiteral("Не найдена торцовка - ") + named);
        }
        if (materialName == link.OldName) {
            materialLinked = true;
            panel->Mater = d.Maters.FindMaterial(link.Key());
            if (!panel->Mater)
                reasons->append(QStringLiteral("Не найден материал - ") + named);
            if (panel->Shem.isEmpty())
                panel->Shem = link.SchemeName;
        }
    }
    if (!materialLinked)
        reasons->append(QStringLiteral("Не найден материал"));
    for (bool linked : edgeLinked) {
        if (!linked)
            reasons->append(QStringLiteral("Не найдена торцовка"));
    }
}

// Reads one line as a panel into the order, the links' reasons into
// reasons; the reason when a number cannot be read.
QString ImportLine(const QString &line, const ReferenceDirectories &directories, TPanelList *order,
                   QStringList *reasons)
{
    auto panel = std::make_unique<TMyPanel>();
    panel->Name = GetField(ColonField(line, 1), 1, u'/');
    QString error = ReadNumber(line, 2, &panel->Length);
    if (error.isEmpty())
        error = ReadNumber(line, 3, &panel->Width);
    if (error.isEmpty())
        error = ReadNumber(line, 4, &panel->Kol);
    if (!error.isEmpty())
        return error;
    panel->Slot = (ColonField(line, 10) == u"T" || ColonField(line, 11) == u"T") ? 1 : 0;
    Link(line, directories, panel.get(), reasons);
    order->Add(std::move(panel));
    return {};
}

} // namespace

OpenResult ImportLines(const QStringList &lines, const ReferenceDirectories &directories, TPanelList *order)
{
    OpenResult result;
    order->Clear();
    for (int i = 0; i < lines.size(); ++i) {
        const QString error = ImportLine(lines.at(i), directories, order, &result.reasons);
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
    result.status = TextFile::ReadEachLine(
        path,
        [&] {
            opened = true;
            order->Clear();
        },
        [&](const QString &line) { return ImportLine(line, directories, order, &result.reasons); });
    if (!opened)
        return result;
    if (!result.status || !result.reasons.isEmpty())
        order->Clear();
    result.orderReplaced = true;
    return result;
}

} // namespace ZakImport
