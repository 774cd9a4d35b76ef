#pragma once

#include "core/directories/TKorob.h"

#include <QStringList>

// What the rules editor does to the rule directory. The editor works on a
// copy, which becomes the directory only when the user confirms, so these
// operations take the copy they change.
namespace RuleEditing {

inline const QString NotUnique = QStringLiteral("Название панели должно быть уникальным в пределах правила");
inline const QString NoPanelName = QStringLiteral("Панель должна иметь название");
inline const QString NoRuleName = QStringLiteral("Правило должно иметь название");
inline const QString NoPanelToReplace = QStringLiteral("Не выделена панель для замены!");

enum class Check { Adding, Overwriting };

// Why the candidate cannot be stored, in the order the user reads them:
// when adding, one uniqueness reason for each entry of the same rule and
// panel name; then the empty names; then the texts the rules file cannot
// carry (a rule name with ":" reads back split, a text with both "<" and ">"
// reads back as the start of another entry, a line break or a character
// outside code page 1251 cannot be written).
QStringList Reasons(const TKorob &rules, const TKorobPanel &candidate, Check check);

// The reasons as the editor shows them: each followed by a CR.
QString Message(const QStringList &reasons);

// Stores the candidate in place of the first entry of that rule and panel
// name, so that it keeps its place in the rule and in the file; false when
// no entry has that pair.
bool Overwrite(TKorob *rules, const QString &ruleName, const QString &panelName, const TKorobPanel &candidate);

} // namespace RuleEditing
