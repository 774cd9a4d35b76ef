#pragma once

#include <QStringList>

class QTextStream;

// "Ralvex3 report KIND ORDER --pdf OUT.pdf ...": a report of an order
// written as PDF, as the preview would print it.
namespace ReportCommand {

int Run(const QStringList &args, QTextStream &out, QTextStream &err);

} // namespace ReportCommand
