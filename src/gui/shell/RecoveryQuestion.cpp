#include "RecoveryQuestion.h"

#include "gui/widgets/MessageBox.h"
#include "core/document/OrderDocument.h"
#include "core/document/RecoveryCopy.h"
#include "core/document/RecoveryKeeper.h"
#include "core/document/OrderOpening.h"
#include "core/base/ReasonMessage.h"

#include <QDir>

namespace RecoveryQuestion {

namespace {

// The time alone on the day of the question, else with its date.
QString When(const QDateTime &time)
{
    return time.toString(time.date() == QDate::currentDate() ? QStringLiteral("hh:mm:ss")
                                                             : QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

QString Described(const RecoveryCopy::Leftover &leftover)
{
    const QString name =
        leftover.FileName().isEmpty() ? QStringLiteral("Безымянный") : QDir::toNativeSeparators(leftover.FileName());
    const QDateTime saved = leftover.OrderSavedLater();
    if (saved.isNull())
        return QStringLiteral("\n\nЗаказ \"%1\", изменен %2.")
            .arg(name, leftover.Written().toString(QStringLiteral("dd.MM.yyyy hh:mm")));
    return QStringLiteral("\n\nЗаказ \"%1\": копия от %2, заказ сохранен в %3 — новее копии. "
                          "Копия откроется как \"%4\".")
        .arg(name, When(leftover.Written()), When(saved), QDir::toNativeSeparators(leftover.NameToOpen()));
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
                                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::No) {
            leftover->Drop();
            continue;
        }
        // Escape, or the question closed: the copy waits for the next start.
        if (answer != QMessageBox::Yes)
            return;
        const OpenResult result = document.OpenRecovered(leftover->CopyPath(), leftover->NameToOpen());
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
