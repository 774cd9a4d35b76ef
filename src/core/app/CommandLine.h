#pragma once

#include <QStringList>

class QTextStream;

// The program's commands for the shell: the same core as the window, with
// results printed instead of shown.
namespace CommandLine {

// True when the first argument names a command rather than an order file.
bool IsCommand(const QString &word);

// Runs the command given by args (without the program name) and returns the
// process exit code.
int Run(const QStringList &args, QTextStream &out, QTextStream &err);

} // namespace CommandLine
