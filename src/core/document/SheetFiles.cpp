/*
 * Writes a plan's sheet drawings into one folder. A path that is a file is refused, and a missing
 * folder is made. Every name is checked by OutputTarget::Check before anything is written, so one
 * refused name stops the whole set.
 */
#include "SheetFiles.h"

#include "core/base/DurableSave.h"
#include "core/cutting/PlanDxf.h"

#include <QDir>
#include <QFileInfo>

namespace SheetFiles {

Status Write(const QString &folder, const QString &suffix, OutputTarget::Kind kind, const CuttingPlan &plan,
             const QStringList &inputs, const SheetBytes &bytes)
{
    if (QFileInfo(folder).exists() && !QFileInfo(folder).isDir())
        return Status::Error(QStringLiteral("«%1» - не папка; укажите папку для файлов листов").arg(folder));
    if (!QDir().mkpath(folder))
        return Status::Error(QStringLiteral("папка «%1» не создана").arg(folder));
    const QDir dir(folder);
    for (int n = 1; n <= plan.SheetCount(); ++n) {
        const Status allowed = OutputTarget::Check(dir.filePath(PlanDxf::FileName(n, suffix)), kind, inputs);
        if (!allowed)
            return allowed;
    }
    QStringList names;
    QList<std::pair<qsizetype, int>> sheets;
    // Sheets are numbered on through all materials: two sheets of material 0 and one of material 1
    // get names 1, 2 and 3 for (0,0), (0,1) and (1,0).
    for (qsizetype m = 0; m < plan.materials.size(); ++m) {
        for (int s = 0; s < plan.materials.at(m).sheets.size(); ++s) {
            names.append(PlanDxf::FileName(int(names.size()) + 1, suffix));
            sheets.append({m, s});
        }
    }
    // The callback maps a file's index back to its material and sheet.
    return DurableSave::WriteFiles(folder, names,
                                   [&](qsizetype i) { return bytes(sheets.at(i).first, sheets.at(i).second); });
}

} // namespace SheetFiles
