#include "RuleEditing.h"

#include "core/base/StoredText.h"

namespace RuleEditing {

namespace {

struct NamedText
{
    const char *what;
    QString TKorobPanel::*field;
};

// The text fields, named as the subjects of the reasons.
constexpr NamedText kTexts[] = {
    {"Название правила", &TKorobPanel::RuleName},  {"Название панели", &TKorobPanel::PanelName},
    {"Поле «Тип материала»", &TKorobPanel::Mater}, {"Поле «Сторона 1»", &TKorobPanel::Torec1},
    {"Поле «Сторона 2»", &TKorobPanel::Torec2},    {"Поле «Сторона 3»", &TKorobPanel::Torec3},
    {"Поле «Сторона 4»", &TKorobPanel::Torec4},
};

// Every line of a block that holds "<" and ">" (and no "</") starts a new
// entry, and the rule name ends at the first ":" of the header. A box line
// of the buffer, a box file or the rule defaults holds the rule's name and
// each panel's between "|", and a panel's name before ", " and its count.
void AddFileReasons(const TKorobPanel &candidate, QStringList *reasons)
{
    for (const NamedText &text : kTexts) {
        QString separators;
        if (text.field == &TKorobPanel::RuleName)
            separators = QStringLiteral(":|");
        else if (text.field == &TKorobPanel::PanelName)
            separators = QStringLiteral("|");
        *reasons += StoredText::Reasons(QString::fromUtf8(text.what), candidate.*text.field, separators, true);
    }
    if (candidate.PanelName.contains(QStringLiteral(", ")))
        reasons->append(QStringLiteral("Название панели не должно содержать запятую с пробелом после нее"));
}

} // namespace

QStringList Reasons(const TKorob &rules, const TKorobPanel &candidate, Check check)
{
    QStringList reasons;
    if (check == Check::Adding) {
        for (int i = 0; i < rules.Count(); ++i) {
            const TKorobPanel &e = rules.Item(i);
            if (e.RuleName == candidate.RuleName && e.PanelName == candidate.PanelName)
                reasons.append(NotUnique);
        }
    }
    if (candidate.PanelName.isEmpty())
        reasons.append(NoPanelName);
    if (candidate.RuleName.isEmpty())
        reasons.append(NoRuleName);
    AddFileReasons(candidate, &reasons);
    return reasons;
}

QString Message(const QStringList &reasons)
{
    QString message;
    for (const QString &reason : reasons)
        message += reason + u'\r';
    return message;
}

bool Overwrite(TKorob *rules, const QString &ruleName, const QString &panelName, const TKorobPanel &candidate)
{
    for (int i = 0; i < rules->Count(); ++i) {
        const TKorobPanel &e = rules->Item(i);
        if (e.RuleName == ruleName && e.PanelName == panelName) {
            rules->SetItem(i, std::make_unique<TKorobPanel>(candidate));
            return true;
        }
    }
    return false;
}

} // namespace RuleEditing
