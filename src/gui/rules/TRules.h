#pragma once

#include "rules/RuleEditing.h"
#include "rules/TKorob.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class RulePreviewWidget;
class TRulSettList;

// "Правила": the rules as a tree of rules and their panels, and a form with
// every field of one rule panel. The editor works on a copy of the rule
// directory: "OK" writes the copy to the rules file and it becomes the
// directory; any other close reads the file again. The dialog is made once
// and reused, and the form keeps its values between openings.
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

    // Runs the editor modally on a copy of the rules, then writes the file
    // (OK) or reads it back (any other close) into the rules. False, with the
    // error shown, when the file could not be written or read: the choice
    // lists are then not to be refilled.
    bool Edit(TKorob *rules, const Sources &sources, const QString &rulesPath);

    // Fills the tree and the lists; the form keeps its values.
    void Prepare(const TKorob &rules, const Sources &sources);
    // After the dialog closed: writes or reads the file as Edit does.
    bool Finish(bool confirmed, TKorob *rules, const QString &rulesPath);
    const TKorob &WorkingCopy() const { return m_rules; }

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

    TKorob m_rules;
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
};
