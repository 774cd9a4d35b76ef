#pragma once

#include "core/rules/RuleEditing.h"
#include "core/directories/TKorob.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class RulePreviewWidget;
class TRulSettList;

// "Правила": the rules as a tree of rules and their panels, and a form with
// every field of one rule panel. The editor works on a copy of the rule
// directory, which its command makes the directory and writes on "OK". The
// dialog is made once and reused, and the form keeps its values between
// openings.
class TRules : public QDialog
{
    Q_OBJECT

public:
    static inline const QString DeleteQuestion = QStringLiteral("Удалить?");

    // What the lists offer and what the preview sizes the box by.
    struct Sources
    {
        QStringList materialTypes;
        QStringList edgeTypes;
        const TRulSettList *defaults = nullptr;
    };

    explicit TRules(QWidget *parent = nullptr);

    // Runs the editor modally on a copy of the rules; true on "OK", the
    // edited copy then in WorkingCopy().
    bool Edit(const TKorob &rules, const Sources &sources);

    // Fills the tree and the lists; the form keeps its values.
    void Prepare(const TKorob &rules, const Sources &sources);
    const TKorob &WorkingCopy() const { return m_rules; }
    // The copy differs from the rules the editor was given.
    bool Edited() const { return m_rules.Lines() != m_given; }

    // Asked last when OK is pressed: false keeps the dialog open.
    std::function<bool()> mayWrite;
    void accept() override;

    void Add();
    void Overwrite();
    // The toolbar deletes at once; the Delete key asks first.
    void DeleteSelected();
    void LoadSelected();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *BuildTreeSide();
    QWidget *BuildForm();
    QWidget *BuildReductions();
    QWidget *BuildEdges();
    QWidget *BuildButtons();
    QComboBox *Combo(const QString &name);
    QSpinBox *Spin(const QString &name, int minimum, int maximum);
    void FillTree();
    QTreeWidgetItem *RuleNode(const QString &ruleName) const;
    // The form's entry, or none with the reasons shown.
    bool Candidate(RuleEditing::Check check, TKorobPanel *candidate);
    TKorobPanel FormEntry() const;
    void ShowEntry(const TKorobPanel &entry);
    void RefreshPreview();
    void FitPreview();

    TKorob m_rules;
    QStringList m_given; // the lines of the rules given to Edit
    const TRulSettList *m_defaults = nullptr;

    QTreeWidget *m_tree;
    QComboBox *m_ruleName;
    QLineEdit *m_panelName;
    QSpinBox *m_width;
    QSpinBox *m_height;
    QSpinBox *m_depth;
    QCheckBox *m_wStat;
    QCheckBox *m_hStat;
    QCheckBox *m_dStat;
    QComboBox *m_mater;
    QComboBox *m_slot;
    QCheckBox *m_cutting;
    QComboBox *m_lineUp;
    QComboBox *m_direction;
    QComboBox *m_torec[4];
    QSpinBox *m_kol;
    RulePreviewWidget *m_preview;
    QScrollArea *m_previewArea;
};
