#include "TToZarpel.h"

#include "gui/widgets/DialogButtons.h"
#include "core/settings/Settings.h"
#include "gui/widgets/SettingsFile.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TToZarpel::TToZarpel(Settings &settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("ToZarpel"));
    setWindowTitle(Caption);
    auto *grid = new QGridLayout;
    m_convert = AddPicker(grid, 0, QStringLiteral("DirectoryEdit1"), QStringLiteral("Путь к Convert.dbf"), true);
    m_sheets = AddPicker(grid, 2, QStringLiteral("DirectoryEdit2"),
                         QStringLiteral("Путь к папке Sheets в основной папке 2D-Zarpel"), true);
    m_program = AddPicker(grid, 4, QStringLiteral("FilenameEdit1"), QStringLiteral("Файл запуска 2D-Zarpel"), false);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(DialogButtons(this, QStringLiteral("Button1"), QStringLiteral("Button2")));
    resize(460, sizeHint().height());

    SetValues({m_settings.Value(SettingKeys::ZarpelConvertFolder), m_settings.Value(SettingKeys::ZarpelSheetsFolder),
               m_settings.Value(SettingKeys::ZarpelProgram)});
}

QLineEdit *TToZarpel::AddPicker(QGridLayout *grid, int row, const QString &name, const QString &label, bool folder)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setMinimumWidth(360);
    auto *caption = new QLabel(label, this);
    caption->setBuddy(edit);
    auto *browse = new QToolButton(this);
    browse->setObjectName(name + QStringLiteral("Button"));
    browse->setText(QStringLiteral("..."));
    browse->setToolTip(folder ? QStringLiteral("Выбрать папку") : QStringLiteral("Выбрать файл"));
    browse->setAccessibleName(label);
    connect(browse, &QToolButton::clicked, this, [this, edit, label, folder] {
        const QString chosen = folder ? QFileDialog::getExistingDirectory(this, label, edit->text())
                                      : QFileDialog::getOpenFileName(this, label, edit->text());
        if (!chosen.isEmpty())
            edit->setText(QDir::toNativeSeparators(chosen));
    });
    grid->addWidget(caption, row, 0, 1, 2);
    grid->addWidget(edit, row + 1, 0);
    grid->addWidget(browse, row + 1, 1);
    return edit;
}

TToZarpel::Texts TToZarpel::Values() const
{
    return {m_convert->text(), m_sheets->text(), m_program->text()};
}

void TToZarpel::SetValues(const Texts &texts)
{
    m_convert->setText(texts.convertFolder);
    m_sheets->setText(texts.sheetsFolder);
    m_program->setText(texts.program);
}

bool TToZarpel::Run()
{
    const Texts shown = Values();
    if (exec() != QDialog::Accepted) {
        SetValues(shown);
        return false;
    }
    Store();
    return true;
}

void TToZarpel::Store()
{
    const Texts texts = Values();
    m_settings.SetValue(SettingKeys::ZarpelConvertFolder, texts.convertFolder);
    m_settings.SetValue(SettingKeys::ZarpelSheetsFolder, texts.sheetsFolder);
    m_settings.SetValue(SettingKeys::ZarpelProgram, texts.program);
    SettingsFile::Save(this, m_settings);
}
