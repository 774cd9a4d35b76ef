#pragma once

#include "core/rules/BoxConstruction.h"
#include "core/rules/BoxLine.h"

#include <QWidget>

class BoxBuffer;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class NumberField;
class QSplitter;
struct TRulSett;

// The tab "Короба": a box described by scheme, name, description, rule,
// sizes, counts and the rule's composition, with the box buffer below.
class BoxesTab : public QWidget
{
    Q_OBJECT

public:
    explicit BoxesTab(QWidget *parent = nullptr);

    BoxInput Input() const;
    // The tab's box as a buffer line with the given name.
    BoxLine Line(const QString &name) const;
    // Puts a buffer line into the fields; the composition comes from the
    // line, so the rule's own is not listed.
    void LoadLine(const BoxLine &line, const QString &name);

    // Refills the choices; the first rule is then selected as if by the user.
    void FillChoices(const QStringList &schemes, const QStringList &sortedRules);
    QString RuleName() const;
    bool HasRule() const;
    void SetComposition(const QStringList &lines);
    int CompositionRow() const;
    QString CompositionLine(int row) const;
    void SetCompositionLine(int row, const QString &line);
    // The rule's defaults: the note always, the sizes and doors when asked.
    void ApplyDefaults(const TRulSett &defaults, bool withDimensions);
    // The red note under the rule.
    void SetNote(const QString &note);
    void SetBoxName(const QString &name);
    QString BoxName() const;
    void SetDescription(const QString &text);
    // The value of a description item ("Высота" as typed, and so on).
    QString ItemValue(const QString &item) const;

    BoxBuffer *Buffer() const { return m_buffer; }
    int FieldsHeight() const;
    void SetFieldsHeight(int height);

Q_SIGNALS:
    void ruleSelected();
    void valuesChanged();
    void compositionActivated(int row);
    void defaultsRequested();

private:
    QWidget *BuildFields();
    void BuildCompositionKeys();

    QComboBox *m_schemes;
    QLineEdit *m_name;
    QLineEdit *m_description;
    QComboBox *m_rules;
    QLabel *m_note;
    QListWidget *m_composition;
    NumberField *m_height;
    NumberField *m_width;
    NumberField *m_depth;
    NumberField *m_count;
    NumberField *m_doors;
    QWidget *m_fields = nullptr;
    BoxBuffer *m_buffer;
    QSplitter *m_splitter;
};
