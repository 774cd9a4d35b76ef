#include "CommandSupport.h"

#include "core/base/ReasonMessage.h"
#include "core/document/OrderOpening.h"

#include <QTextStream>

namespace CommandSupport {

// The reason alone, where the user's eye falls, and where the rest is: the
// whole usage would push the reason off the screen.
int Usage(QTextStream &err, const QString &problem)
{
    err << problem << "\n" << MoreHelp << "\n";
    return 2;
}

int ReportRefusal(const QString &path, const OpenResult &result, QTextStream &err)
{
    if (!result.status) {
        err << path << ": " << result.status.Text() << "\n";
        return 2;
    }
    err << ReasonMessage::ComposeLines(OpenResult::Heading, result.reasons) << "\n";
    return 1;
}

} // namespace CommandSupport
