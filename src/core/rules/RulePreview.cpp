/*
 * Sizes each panel of one rule at the rule's default box, or at the standard box when the defaults
 * are missing or not all above 0, and writes one line per panel for display.
 */
#include "RulePreview.h"

#include "BoxConstruction.h"
#include "core/directories/TKorob.h"
#include "core/directories/TRulSettList.h"

RulePreview RulePreview::Of(const TKorob &rules, const QString &rule, const TRulSettList &defaults)
{
    RulePreview preview;
    preview.rule = rule;
    const TRulSett *sizes = defaults.FindRuleDefaults(rule);
    if (sizes && sizes->X > 0 && sizes->Y > 0 && sizes->Z > 0) {
        // The defaults' Y is the height, X the width and Z the depth.
        preview.height = sizes->Y;
        preview.width = sizes->X;
        preview.depth = sizes->Z;
        preview.fromDefaults = true;
    }
    for (int i = 0; i < rules.Count(); ++i) {
        const TKorobPanel &entry = rules.Item(i);
        if (entry.RuleName != rule)
            continue;
        const BoxConstruction::Size size =
            BoxConstruction::PanelSize(entry, preview.height, preview.width, preview.depth);
        Panel panel;
        panel.name = entry.PanelName;
        panel.count = entry.Kol;
        panel.length = size.length;
        panel.width = size.width;
        panel.direction = entry.Direction;
        panel.lineUp = entry.LineUp;
        // A plane and direction that do not go together give 0 by 0, which marks the panel invalid
        // but keeps it listed.
        panel.valid = size.length >= 1 && size.width >= 1;
        preview.panels.append(panel);
    }
    return preview;
}

QStringList RulePreview::Lines() const
{
    QStringList lines;
    for (const Panel &p : panels) {
        QString line = QStringLiteral("%1: %2 шт., %3 × %4").arg(p.name).arg(p.count).arg(p.length).arg(p.width);
        if (!p.valid)
            line += QStringLiteral(" — неверный размер");
        lines.append(line);
    }
    return lines;
}
