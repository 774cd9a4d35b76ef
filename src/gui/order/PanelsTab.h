#pragma once

#include "core/model/PanelEditing.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QStringListModel;
class NumberField;

// The tab "Панели": one panel described by name, size, material and edge
// types, groove, quantity, scheme and description, and the box to add it to.
class PanelsTab : public QWidget
{
    Q_OBJECT

public:
    static inline const QString Loose = QStringLiteral("Отдельная");

    explicit PanelsTab(QWidget *parent = nullptr);

    PanelInput Input() const;
    void LoadPanel(const TMyPanel &panel);
    void FillChoices(const QStringList &schemes, const QStringList &materialTypes, const QStringList &edgeTypes);
    // "Отдельная" and the given boxes; "Отдельная" selected.
    void SetBoxChoice(const QStringList &boxNames);
    void SelectLoose();
    void SetPanelName(const QString &name);
    void SetDescription(const QString &text);
    // The value of a description item ("Длина", "Паз" and so on).
    QString ItemValue(const QString &item) const;

Q_SIGNALS:
    // Length, width, quantity, groove or scheme changed.
    void valuesChanged();

private:
    QWidget *BuildSketch();

    QComboBox *m_schemes;
    QLineEdit *m_name;
    QComboBox *m_edges[4];
    NumberField *m_length;
    NumberField *m_width;
    QComboBox *m_groove;
    QComboBox *m_materialType;
    NumberField *m_kol;
    QCheckBox *m_cutting;
    QLineEdit *m_description;
    QComboBox *m_box;
    // The box names in one list of texts: a large order has thousands.
    QStringListModel *m_boxNames;
};
