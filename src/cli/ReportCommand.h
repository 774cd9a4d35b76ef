#pragma once

#include "gui/reports/Reports.h"

#include <QStringList>

class CommandArguments;
class CommandContext;
class QTextStream;

// "Ralvex3 report KIND ORDER --pdf OUT.pdf ...": a report of an order
// written as PDF, as the preview would print it.
namespace ReportCommand {

// Exit codes as every command's (see CommandTable.h); 1 also for a report
// whose figures the page cannot hold.
int Run(CommandArguments args, CommandContext &context, QTextStream &out, QTextStream &err);

// Writes a prepared report as PDF through the one output step; the exit
// code: 0 written, 1 nothing to show (its warning) or a figure the page
// cannot hold, 2 not written or stopped. The reason goes to err.
int WritePdf(const Reports::Prepared &prepared, const QString &pdf, QTextStream &err,
             const BandReport::Progress &progress = {});

} // namespace ReportCommand
