#include "LayoutStep.h"

#include "PlanValidation.h"

namespace LayoutStep {

Result Prepare(const CutList &list, const TSheetList &sheets, const TOffcutList &offcuts,
               const CuttingSettings &settings, const CuttingRequest::Overrides &overrides)
{
    Result result;
    result.warnings = list.warnings;
    // The search holds every piece: a list beyond the limit is refused
    // before it can take the memory.
    const QString over = list.OverLimit();
    if (!over.isEmpty()) {
        result.problems.append(over);
        return result;
    }
    result.request = CuttingRequest::Make(list, sheets, offcuts, settings, overrides);
    return result;
}

void Solve(Result *result, const CuttingOptimizer::Progress &progress, const std::atomic_bool *cancel)
{
    if (!result->problems.isEmpty())
        return;
    result->plan = CuttingOptimizer::Solve(result->request, progress, cancel);
    if (result->plan.cancelled)
        return;
    result->problems = result->plan.Problems();
    // Said after the search: offcuts may take a material's pieces and leave
    // the default sheet uncut.
    if (const QString warning = result->plan.DefaultSheetWarning(); !warning.isEmpty())
        result->warnings.append(warning);
    result->faults = PlanValidation::Check(result->plan, result->request.settings);
}

} // namespace LayoutStep
