#pragma once

#include <QIcon>
#include <QStyle>

class QWidget;

// The widget's style's standard icon, made once per style: a style decodes
// its pictures anew each time it is asked, and the editors made at start-up
// ask for the same few icons dozens of times.
QIcon StandardIcon(const QWidget *widget, QStyle::StandardPixmap glyph);
