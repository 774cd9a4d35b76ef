#pragma once

#include "core/interchange/CsvImport.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// "Сопоставление столбцов": which column of a cut list is which, when its
// header names a required column otherwise. One drop-down per column the
// import reads, offering the file's headers and "(нет)"; "OK" waits until
// every required column has one.
class CsvColumnsDialog : public QDialog
{
    Q_OBJECT

public:
    static inline const QString Caption = QStringLiteral("Сопоставление столбцов");
    static inline const QString None = QStringLiteral("(нет)");

    // header: the file's header row; missing: the required columns it does
    // not name; shown: the columns matched before, where they still fit.
    CsvColumnsDialog(const QStringList &header, const QStringList &missing, const CsvImport::Columns &shown,
                     QWidget *parent = nullptr);

    // Every column's choice, -1 for "(нет)".
    CsvImport::Columns Columns() const;

private:
    QComboBox *AddChoice(class QGridLayout *grid, int row, const QString &column);
    void Start(QComboBox *choice, const QString &column, const CsvImport::Columns &shown);
    void EnableOk();

    QStringList m_header;
    QList<QPair<QString, QComboBox *>> m_choices;
    QPushButton *m_ok = nullptr;
    QLabel *m_twice = nullptr;
};
