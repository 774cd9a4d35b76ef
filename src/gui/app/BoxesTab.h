#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;

// The tab "Короба": a box built from a rule. For now it holds the choices
// the window fills and the box name; building boxes arrives with the rules.
class BoxesTab : public QWidget
{
    Q_OBJECT

public:
    explicit BoxesTab(QWidget *parent = nullptr);

    void FillChoices(const QStringList &schemes, const QStringList &sortedRules);
    void SetBoxName(const QString &name);

private:
    QComboBox *m_rules;
    QComboBox *m_schemes;
    QLineEdit *m_name;
};
