#pragma once

#include "CommandOptions.h"

#include <QList>
#include <QStringList>

class CommandArguments;
class CommandContext;
class QTextStream;

// The program's commands in one table: each command's name, its usage line
// (and so the options it takes), its text for "--help" (and so for the
// manual page, which is made from it) and the function that runs it.
//
// Every command ends with one of three exit codes, and no other:
//   0  done;
//   1  refused, or nothing to do: an order that is not accepted, a box not
//      built, a piece that fits no sheet, a report the page cannot hold, ...
//      The reasons are on standard error, and nothing is written;
//   2  a file cannot be read or written, or an argument is wrong.
namespace CommandTable {

// One word of a usage line: a word typed as shown (option null), or an
// option and what follows it.
struct UsageWord
{
    const CommandOption *option = nullptr;
    // The word, or the placeholder of the option's value; "\n" breaks the
    // line.
    const char16_t *text = u"";
    bool optional = true;
    // Of "report": the kinds that take the option, between bars; null for
    // every kind.
    const char16_t *kinds = nullptr;
};

using Handler = int (*)(CommandArguments args, CommandContext &context, QTextStream &out, QTextStream &err);

struct Command
{
    const char16_t *name;
    QList<UsageWord> usage;
    // The lines under the usage line in "--help".
    const char16_t *description;
    Handler run;
    // Whether a run with these arguments (without the command's name)
    // paints, which needs fonts; null for never.
    bool (*paints)(const QStringList &args) = nullptr;
};

// The command named word, or null.
const Command *Find(const QString &word);

// The text of "--help".
QString UsageText();

// The reason args (the words after the command's name) are refused: an
// option the command (for "report", the report kind) does not take, an
// unknown option or one given twice; or empty text. A report kind that is
// missing or unknown is left to the report command to refuse.
QString Problem(const QString &command, const QStringList &args);

} // namespace CommandTable
