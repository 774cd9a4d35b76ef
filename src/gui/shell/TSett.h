#pragma once

#include "core/settings/OutputSettings.h"
#include "core/cutting/CuttingSettings.h"

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QSpinBox;
class QLineEdit;
class NumberField;
class QTabWidget;
class Settings;

// "Настройки": decimals of money texts, default name prefixes, whether
// a rule's default sizes are filled in by themselves, the printed output,
// and the cutting layouts. The cutting settings are read where they are
// used, from the settings file, so the page shows and keeps them there.
class TSett : public QDialog
{
    Q_OBJECT

public:
    struct Values
    {
        int decimals = 2;
        QString constName;
        QString constKorobName;
        bool podst = false;
        OutputSettings output;
    };

    TSett(Settings &settings, QWidget *parent = nullptr);

    // The prefixes and the flag as stored; the decimals are the main window's.
    Values Stored() const;
    // Shows the dialog with the values in force; true with the new values on OK.
    bool Edit(Values *values);

protected:
    // A label sheet that cannot be printed is refused with the reason, the
    // dialog staying open at the field to put right.
    void accept() override;

private:
    QWidget *BuildOutputPage();
    QWidget *BuildCuttingPage();
    void ShowCutting(const CuttingSettings &cutting);
    CuttingSettings Cutting() const;
    QWidget *SheetField(LabelSheet::Field field) const;
    void Show(const OutputSettings &output);
    OutputSettings Output() const;
    void Store(const Values &values);

    Settings &m_settings;
    QTabWidget *m_pages;
    QWidget *m_outputPage = nullptr;
    NumberField *m_decimals;
    QLineEdit *m_panelPrefix;
    QLineEdit *m_boxPrefix;
    QCheckBox *m_podst;
    QCheckBox *m_cutSize;
    QCheckBox *m_pieceNumbers;
    QCheckBox *m_footer;
    QSpinBox *m_labelColumns;
    QSpinBox *m_labelRows;
    QDoubleSpinBox *m_labelWidth;
    QDoubleSpinBox *m_labelHeight;
    QDoubleSpinBox *m_labelLeft;
    QDoubleSpinBox *m_labelTop;
    QSpinBox *m_sheetLength;
    QSpinBox *m_sheetWidth;
    QCheckBox *m_sheetTexture;
    QSpinBox *m_kerf;
    QSpinBox *m_trim;
    QSpinBox *m_stages;
    QSpinBox *m_offcutLength;
    QSpinBox *m_offcutWidth;
    QDoubleSpinBox *m_seconds;
    QCheckBox *m_sawCutSizes;
    QCheckBox *m_useOffcuts;
};
