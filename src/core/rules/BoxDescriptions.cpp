/*
 * Joins the values of a setup's output items, in order, with its separator.
 */
#include "BoxDescriptions.h"

namespace DescriptionComposer {

QString Compose(const DescriptionSetup &setup, const std::function<QString(const QString &item)> &valueOf)
{
    QString text;
    for (const QString &item : setup.output)
        text += valueOf(item) + setup.separator;
    // qMin keeps an empty output from chopping anything.
    text.chop(qMin(text.size(), setup.separator.size()));
    return text;
}

} // namespace DescriptionComposer
