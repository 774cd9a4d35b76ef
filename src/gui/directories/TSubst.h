#pragma once

#include "RecordEditor.h"

class TRulSettList;

// "Подстановки": the default sizes, doors and note of every rule, one row
// per rule; rules are neither added, removed nor renamed here.
class TSubst : public RecordEditor
{
    Q_OBJECT

public:
    static inline const QString BadRow =
        QStringLiteral("Данные в редактируемой строке некорректны. Повторите после изменения!");
    static constexpr int MaxSize = 100000;

    explicit TSubst(QWidget *parent = nullptr);

    // ruleNames: the rule directory's names, sorted, each once. On OK the
    // list holds exactly one record per rule, in that order.
    bool Edit(TRulSettList *list, const QStringList &ruleNames);

protected:
    void StoreFailed() override;
};
