#pragma once

#include <QString>

class QWidget;

namespace TypedText {

inline const QString Heading = QStringLiteral("Значение не принято:");

// True when the directory files can carry the text; otherwise the user is
// told every reason and false is returned. `what` names the field
// ("Название"), `separators` are the characters the text will be joined by.
bool Storable(QWidget *parent, const QString &what, const QString &text, const QString &separators);

} // namespace TypedText
