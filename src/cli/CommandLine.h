#pragma once

#include <QStringList>

class QTextStream;

// The program's commands for the shell: the same core as the window, with
// results printed instead of shown. The commands, and the exit codes they
// keep, are in CommandTable.h.
namespace CommandLine {

// True when the first argument names a command rather than an order file.
bool IsCommand(const QString &word);

// The arguments without the window toolkit's own options ("-style fusion",
// "-platform offscreen"), which the toolkit takes out itself; what is left
// is what the window is asked to open.
QStringList WithoutToolkitOptions(const QStringList &args);

// True when the window may start with these arguments: none, or one order
// file that exists. Otherwise the problem is printed with the usage, and the
// program ends with code 2.
bool WindowArguments(const QStringList &args, QTextStream &err);

// Runs the command given by args (without the program name) and returns the
// process exit code. A command that paints (CommandTable::Command::paints)
// needs a GUI application, as Main makes it.
int Run(const QStringList &args, QTextStream &out, QTextStream &err);

// The program run as a command: args are argv's words after the program's
// name, the first a command (IsCommand). Makes the application the command
// needs, runs it and returns the exit code.
int Main(int &argc, char *argv[], const QStringList &args);

} // namespace CommandLine
