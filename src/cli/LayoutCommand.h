#pragma once

class CommandArguments;
class CommandContext;
class QTextStream;

// `Ralvex3 layout INPUT --out PLAN.csv ...`: the shell's layout. Lays out
// orders (".zk3", ".zak") and CSV cut lists on the sheets and writes the
// plan, and on request the cutting diagrams, the sheets' drawings and the
// labels, painted as the window prints them. Exit codes as every command's
// (see CommandTable.h): 1 also when a piece does not fit its sheets or there
// is nothing to lay out (named on standard error; nothing written).
namespace LayoutCommand {

int Run(CommandArguments args, CommandContext &context, QTextStream &out, QTextStream &err);

} // namespace LayoutCommand
