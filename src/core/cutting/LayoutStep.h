#pragma once

#include "CuttingOptimizer.h"

class TOffcutList;
class TSheetList;

// One layout as the window and the layout command make it: the request
// from the cut list, the sheet directory and the settings, the search, and
// the plan checked against the saw's rules before anything shows or writes it.
namespace LayoutStep {

inline const QString TimedOut = QStringLiteral(
    "Поиск остановлен по времени, а не по объему работы: на другом компьютере раскрой может выйти иным.");

struct Result
{
    CuttingRequest request;
    CuttingPlan plan;
    // Worth knowing, but the layout stands: materials cut from the default
    // sheet, piece numbers two rows share.
    QStringList warnings;
    // Materials left without a layout (a piece larger than its sheets, too
    // few sheets in stock), or nothing to search at all (too many pieces).
    QStringList problems;
    // The plan breaks a rule of the saw: it is neither shown nor written.
    QStringList faults;
};

// The request and what is known before searching, on the caller's thread:
// the sheet and offcut directories are read only here.
Result Prepare(const CutList &list, const TSheetList &sheets, const TOffcutList &offcuts,
               const CuttingSettings &settings, const CuttingRequest::Overrides &overrides = {});

// The search of a prepared request, the check of its plan and the word on
// the materials it cut from the default sheet; a request with problems
// already is not searched. Runs on any thread.
void Solve(Result *result, const CuttingOptimizer::Progress &progress = {}, const std::atomic_bool *cancel = nullptr);

} // namespace LayoutStep
