#include "TypedText.h"

#include "gui/widgets/MessageBox.h"
#include "core/base/ReasonMessage.h"
#include "core/base/StoredText.h"

namespace TypedText {

bool Storable(QWidget *parent, const QString &what, const QString &text, const QString &separators)
{
    const QStringList reasons = StoredText::Reasons(what, text, separators, false);
    if (!reasons.isEmpty())
        MessageBox::Warning(parent, ReasonMessage::Compose(Heading, reasons));
    return reasons.isEmpty();
}

} // namespace TypedText
