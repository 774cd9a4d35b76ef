#pragma once

#include <QStringList>

class QTextStream;

// `Ralvex3 layout ... --pdf DIAGRAMS.pdf`: the layout command, which also
// paints the cutting diagrams as the preview prints them. Needs fonts, not a
// screen.
namespace LayoutPdfCommand {

int Run(const QStringList &words, QTextStream &out, QTextStream &err);

} // namespace LayoutPdfCommand
