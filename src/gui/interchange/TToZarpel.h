#pragma once

#include <QDialog>

class QLineEdit;
class Settings;

// "Связь с "2D-Zarpel"": the folder of the optimizer's import table, its
// "Sheets" folder, and its program file. The texts live in "Ralvex3.ini";
// "Отмена" puts back the texts the dialog showed when it opened.
class TToZarpel : public QDialog
{
    Q_OBJECT

public:
    static inline const QString Caption = QStringLiteral("Связь с \"2D-Zarpel\"");

    struct Texts
    {
        QString convertFolder;
        QString sheetsFolder;
        QString program;
    };

    TToZarpel(Settings &settings, QWidget *parent = nullptr);

    Texts Values() const;
    // Shows the dialog; true on "OK", with the new texts stored.
    bool Run();

private:
    void SetValues(const Texts &texts);
    QLineEdit *AddPicker(class QGridLayout *grid, int row, const QString &name, const QString &label, bool folder);
    void Store();

    Settings &m_settings;
    QLineEdit *m_convert = nullptr;
    QLineEdit *m_sheets = nullptr;
    QLineEdit *m_program = nullptr;
};
