/*
 * A tool-window dialog where the user edits the reference folder as text, either typing it or
 * picking it with a folder browser. The caller fills the line edit with SetFolderText, runs the
 * dialog and reads the result back with FolderText; the dialog neither checks nor stores the text.
 * The browse button opens the picker at the folder the current text resolves to against the base
 * folder.
 */
#include "TPathToSpr.h"

#include "gui/widgets/DialogButtons.h"
#include "core/settings/ProgramFolders.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TPathToSpr::TPathToSpr(const QString &baseFolder, QWidget *parent)
    : QDialog(parent, Qt::Tool)
    , m_baseFolder(baseFolder)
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
    browse->setAccessibleName(QStringLiteral("Выбрать папку справочников"));
    connect(browse, &QToolButton::clicked, this, &TPathToSpr::ChooseFolder);

    auto *buttons = DialogButtons(this, QStringLiteral("OKBtn"), QStringLiteral("CancelBtn"));

    auto *row = new QHBoxLayout;
    // Stretch factor 1 gives the line edit all the spare width, so the browse button keeps its own
    // size.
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
    // A relative text names a folder under the data folder, not under
    // wherever the program was started from.
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Путь к справочникам"), ProgramFolders::ReferenceFolder(m_folder->text(), m_baseFolder));
    // An empty result means the picker was cancelled, and the typed text stays; a pick is written
    // with the platform's separators, e.g. backslashes on Windows.
    if (!folder.isEmpty())
        m_folder->setText(QDir::toNativeSeparators(folder));
}
