#pragma once

class CommandArguments;
class CommandContext;
class QTextStream;

// The commands on an order and the reference folder that paint nothing:
// "check-data", "cost", "import-zak", "unfold", "import-csv", "export" and
// "export-csv"; each as the table of commands calls it.
namespace OrderCommands {

int CheckData(CommandArguments args, CommandContext &context, QTextStream &out, QTextStream &err);
int Cost(CommandArguments args, CommandContext &context, QTextStream &out, QTextStream &err);
int ImportZak(CommandArguments args, CommandContext &context, QTextStream &out, QTextStream &err);
int Unfold(CommandArguments args, CommandContext &context, QTextStream &out, QTextStream &err);
int ImportCsv(CommandArguments args, CommandContext &context, QTextStream &out, QTextStream &err);
int Export(CommandArguments args, CommandContext &context, QTextStream &out, QTextStream &err);
int ExportCsv(CommandArguments args, CommandContext &context, QTextStream &out, QTextStream &err);

} // namespace OrderCommands
