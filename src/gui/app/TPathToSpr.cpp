#include "TPathToSpr.h"

#include "DialogButtons.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TPathToSpr::TPathToSpr(QWidget *parent)
    : QDialog(parent, Qt::Tool)
    , m_folder(new QLineEdit(this))
{
    setObjectName(QStringLiteral("PathToSpr"));
    setWindowTitle(QStringLiteral("Путь к справочникам"));
    setSizeGripEnabled(true);

    m_folder->setObjectName(QStringLiteral("DE1"));
    m_folder->setMinimumWidth(320);
    auto *label = new QLabel(QStringLiteral("Папка справочников:"), this);
    label->setBuddy(m_folder);

    auto *browse = new QToolButton(this);
    browse->setObjectName(QStringLiteral("DE1Button"));
    browse->setText(QStringLiteral("..."));
    browse->setToolTip(QStringLiteral("Выбрать папку"));
    connect(browse, &QToolButton::clicked, this, &TPathToSpr::ChooseFolder);

    auto *buttons = DialogButtons(this, QStringLiteral("OKBtn"), QStringLiteral("CancelBtn"));

    auto *row = new QHBoxLayout;
    row->addWidget(m_folder, 1);
    row->addWidget(browse);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(row);
    layout->addStretch();
    layout->addWidget(buttons);
}

QString TPathToSpr::FolderText() const
{
    return m_folder->text();
}

void TPathToSpr::SetFolderText(const QString &text)
{
    m_folder->setText(text);
}

void TPathToSpr::ChooseFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Путь к справочникам"),
                                                             m_folder->text());
    if (!folder.isEmpty())
        m_folder->setText(QDir::toNativeSeparators(folder));
}
