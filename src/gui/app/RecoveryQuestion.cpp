#include "RecoveryQuestion.h"

#include "gui/widgets/MessageBox.h"
#include "core/app/OrderDocument.h"
#include "core/app/RecoveryCopy.h"
#include "core/app/RecoveryKeeper.h"
#include "core/app/OrderOpening.h"
#include "core/base/ReasonMessage.h"

#include <QDir>

namespace RecoveryQuestion {

namespace {

QString Described(const RecoveryCopy::Leftover &leftover)
{
    const QString name =
        leftover.FileName().isEmpty() ? QStringLiteral("Безымянный") : QDir::toNativeSeparators(leftover.FileName());
    return QStringLiteral("\n\nЗаказ \"%1\", изменен %2.")
        .arg(name, leftover.Written().toString(QStringLiteral("dd.MM.yyyy hh:mm")));
}

// The copy stays for the next start: the user may mend the directories it
// needs first.
void ReportRefusal(QWidget *window, const RecoveryCopy::Leftover &leftover, const OpenResult &result)
{
    const QString kept = QStringLiteral("\n\nКопия заказа сохранена (%1) и будет предложена при следующем запуске.")
                             .arg(QDir::toNativeSeparators(leftover.CopyPath()));
    if (!result.status)
        MessageBox::Error(window, MessageBox::FileProblem(leftover.CopyPath(), result.status) + kept);
    else
        MessageBox::Warning(window, ReasonMessage::Compose(OpenResult::Heading, result.reasons) + kept);
}

} // namespace

void Offer(QWidget *window, OrderDocument &document, RecoveryKeeper &keeper, const QString &folder)
{
    while (const auto leftover = RecoveryCopy::TakeLeftover(folder)) {
        const auto answer = MessageBox::Question(window, RecoveryCopy::Question + Described(*leftover),
                                                 QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            leftover->Drop();
            continue;
        }
        const OpenResult result = document.OpenRecovered(leftover->CopyPath(), leftover->FileName());
        if (!result.IsOk()) {
            ReportRefusal(window, *leftover, result);
            return;
        }
        // The order is in this program's own copy before the old one goes.
        if (keeper.WriteNow())
            leftover->Drop();
        return;
    }
}

} // namespace RecoveryQuestion
