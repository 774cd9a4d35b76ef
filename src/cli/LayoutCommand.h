#pragma once

#include "core/reports/CuttingRows.h"

#include <functional>

class CommandArguments;
class QTextStream;

// `Ralvex3 layout INPUT --out PLAN.csv ...`: lays out an order (".zk3",
// ".zak") or a CSV cut list on the sheets and writes the plan. Exit codes:
// 0 written; 1 nothing to lay out, or a piece does not fit its sheets (named
// on standard error; nothing written); 2 a file cannot be read or written,
// or an argument is wrong.
namespace LayoutCommand {

// Writes the cutting diagrams of a plan as PDF ("--pdf"); the report engine
// paints with fonts, which this library leaves to the program. Returns the
// exit code, with the reason printed when it is not 0. input is the order
// or cut list laid out, whose name the pages carry.
using DiagramWriter = std::function<int(const QString &pdf, const CuttingPlan &plan, const CuttingRows::Prices &prices,
                                        const QString &input, QTextStream &err)>;

// One sheet of a plan as an SVG drawing ("--svg"), painted like the diagrams.
using SheetPicture =
    std::function<QByteArray(const CuttingPlan &plan, qsizetype material, int sheet, const QString &input)>;
// The labels of the pieces in cutting order as PDF ("--labels"); like DiagramWriter.
using LabelWriter =
    std::function<int(const QString &pdf, const CuttingPlan &plan, const QString &input, QTextStream &err)>;

// Without a writer, "--pdf", "--svg" or "--labels" is refused.
int Run(CommandArguments args, QTextStream &out, QTextStream &err, const DiagramWriter &diagrams = {},
        const SheetPicture &svg = {}, const LabelWriter &labels = {});

} // namespace LayoutCommand
