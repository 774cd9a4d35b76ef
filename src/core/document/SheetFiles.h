#pragma once

#include "OutputTarget.h"
#include "core/base/Status.h"
#include "core/cutting/CuttingPlan.h"

#include <functional>

// The drawings of a plan's sheets in one folder, one file a sheet named by
// the plan's sheet number ("001.dxf", "002.dxf", …), as `layout --dxf` and
// `--svg` and the diagrams' preview write them. The folder is made when it is
// missing; every file is checked as an output of its kind (never over an input,
// nor over a file of another kind) before the first is written, and they are
// saved together (DurableSave::WriteFiles): one sync for all, and a failure
// before the first is replaced leaves every old file.
namespace SheetFiles {

using SheetBytes = std::function<QByteArray(qsizetype material, int sheet)>;

[[nodiscard]] Status Write(const QString &folder, const QString &suffix, OutputTarget::Kind kind,
                           const CuttingPlan &plan, const QStringList &inputs, const SheetBytes &bytes);

} // namespace SheetFiles
