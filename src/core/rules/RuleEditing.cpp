#include "RuleEditing.h"

namespace RuleEditing {

namespace {

struct NamedText
{
    const char *label;
    QString TKorobPanel::*field;
};

// The text fields with the captions of the editor's form.
constexpr NamedText kTexts[] = {
    {"Наименование правила", &TKorobPanel::RuleName},
    {"Наименование панели", &TKorobPanel::PanelName},
    {"Тип материала", &TKorobPanel::Mater},
    {"Сторона 1", &TKorobPanel::Torec1},
    {"Сторона 2", &TKorobPanel::Torec2},
    {"Сторона 3", &TKorobPanel::Torec3},
    {"Сторона 4", &TKorobPanel::Torec4},
};

QString FieldReason(const char *label, const QString &what)
{
    return QStringLiteral("Поле «%1» не должно содержать %2").arg(QString::fromUtf8(label), what);
}

void AddFileReasons(const TKorobPanel &candidate, QStringList *reasons)
{
    if (candidate.RuleName.contains(u':'))
        reasons->append(FieldReason(kTexts[0].label, QStringLiteral("\":\"")));
    for (const NamedText &text : kTexts) {
        const QString &value = candidate.*text.field;
        if (value.contains(u'<') && value.contains(u'>'))
            reasons->append(FieldReason(text.label, QStringLiteral("одновременно \"<\" и \">\"")));
    }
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
