#pragma once

#include "core/base/OwningList.h"
#include "core/base/Status.h"

#include <QStringList>

// One panel of a rule: how its size follows from the box's height, width
// and depth, its material and edge types, and how many go into one box.
struct TKorobPanel
{
    QString RuleName;
    QString PanelName;
    QString Mater;
    int Width = 0; // a reduction of the box width, or with wStat the size itself
    int Height = 0; // the same for the box height (hStat)
    int Depth = 0; // the same for the box depth (dStat)
    int SWidth = 0; // carried through unchanged
    int SHeight = 0;
    int SDepth = 0;
    bool wStat = false;
    bool hStat = false;
    bool dStat = false;
    int Kol = 0;
    int Slot = 0; // 0 none, 1 along the length, 2 along the width
    QString Torec1;
    QString Torec2;
    QString Torec3;
    QString Torec4;
    int LineUp = 0; // box dimension of the panel's length: 0 height, 1 width, 2 depth
    int Direction = 0; // plane: 0 vertical, 1 horizontal, 2 frontal
    bool Cutting = false;
};

// The rule directory, "Rules.txt": a flat list of rule panels; a rule is the
// set of entries that share a rule name.
class TKorob : public OwningList<TKorobPanel>
{
public:
    TKorob() = default;
    // A copy owns copies of the entries: the rules editor works on one.
    TKorob(const TKorob &other);
    TKorob &operator=(const TKorob &other);
    TKorob(TKorob &&) = default;
    TKorob &operator=(TKorob &&) = default;

    [[nodiscard]] Status Load(const QString &path);
    [[nodiscard]] Status Save(const QString &path) const;
    QStringList Lines() const;
    // Reads the lines into the list, which the caller has emptied; a bad
    // number or a key line before the first entry stops the reading there.
    Status Parse(const QStringList &lines);
    // One line read onto the entries so far; the reason when it is refused.
    QString ParseLine(const QString &line);

    void PutPanel(const TKorobPanel &panel);
    // With an empty panel name, removes every entry of the rule.
    void DeletePanel(const QString &panelName, const QString &ruleName);
    TKorobPanel *FindPanel(const QString &panelName, const QString &ruleName) const;
    void SetItem(int index, std::unique_ptr<TKorobPanel> panel);
    // Rule names in order of first appearance.
    QStringList RuleNames() const;
    // Rule names sorted ignoring case, exact repeats dropped, as selectors show them.
    QStringList SortedRuleNames() const;
};
