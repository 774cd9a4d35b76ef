#pragma once

#include <QList>
#include <QString>

class TKorob;
class TRulSettList;

// A rule's box at its default sizes, panel by panel, as box construction
// sizes it: what the rules editor draws beside its form, so that a wrong
// reduction shows before the rule is used.
struct RulePreview
{
    // The box the editor shows when the rule has no default sizes.
    static constexpr int kStandardHeight = 720;
    static constexpr int kStandardWidth = 600;
    static constexpr int kStandardDepth = 560;

    struct Panel
    {
        QString name;
        int count = 0; // per box
        int length = 0;
        int width = 0;
        int direction = 0;
        int lineUp = 0;
        bool valid = false; // both sizes at least 1, as construction requires
    };

    QString rule;
    int height = kStandardHeight;
    int width = kStandardWidth;
    int depth = kStandardDepth;
    bool fromDefaults = false; // sizes of the rule's defaults, not the standard box
    QList<Panel> panels;

    // The rule's panels in directory order. The default sizes count when all
    // three are above 0: a defaults line of zeros was never filled in.
    static RulePreview Of(const TKorob &rules, const QString &rule, const TRulSettList &defaults);

    // One line a panel ("Бок: 2 шт., 720 × 560"), for the readers of the drawing.
    QStringList Lines() const;
};
