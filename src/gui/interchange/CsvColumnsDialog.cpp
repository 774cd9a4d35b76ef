#include "CsvColumnsDialog.h"

#include "gui/widgets/DialogButtons.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A header of a million empty fields fits a line of the file; the
// drop-downs offer only as many as a spreadsheet ever uses.
constexpr qsizetype kOffered = 1000;

QString Quoted(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted.append(u'«' + name + u'»');
    return quoted.join(QStringLiteral(", "));
}

} // namespace

CsvColumnsDialog::CsvColumnsDialog(const QStringList &header, const QStringList &missing,
                                   const CsvImport::Columns &shown, QWidget *parent)
    : QDialog(parent)
    , m_header(header)
{
    setObjectName(QStringLiteral("CsvColumns"));
    setWindowTitle(Caption);
    auto *note = new QLabel(QStringLiteral("В заголовке файла не найдены столбцы %1. Укажите, какой столбец файла "
                                           "какой; первые три обязательны.")
                                .arg(Quoted(missing)),
                            this);
    note->setObjectName(QStringLiteral("Note"));
    note->setWordWrap(true);
    auto *grid = new QGridLayout;
    int row = 0;
    for (const QString &column : CsvImport::Required() + CsvImport::Optional()) {
        // The required columns apart from the others.
        if (row == CsvImport::Required().size())
            grid->setRowMinimumHeight(row++, 8);
        QComboBox *choice = AddChoice(grid, row++, column);
        Start(choice, column, shown);
        m_choices.append({column, choice});
    }
    m_twice = new QLabel(this);
    m_twice->setObjectName(QStringLiteral("Twice"));
    QDialogButtonBox *buttons = DialogButtons(this, QStringLiteral("OKBtn"), QStringLiteral("CancelBtn"));
    m_ok = OkButton(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addLayout(grid);
    layout->addWidget(m_twice);
    layout->addStretch();
    layout->addWidget(buttons);
    resize(std::max(420, sizeHint().width()), sizeHint().height());
    EnableOk();
}

QComboBox *CsvColumnsDialog::AddChoice(QGridLayout *grid, int row, const QString &column)
{
    auto *choice = new QComboBox(this);
    choice->setObjectName(QStringLiteral("Column_%1").arg(m_choices.size() + 1));
    choice->addItem(None, -1);
    for (int i = 0; i < std::min(m_header.size(), kOffered); ++i) {
        const QString name = m_header.at(i);
        choice->addItem(name.isEmpty() ? QStringLiteral("(столбец %1)").arg(i + 1) : name, i);
    }
    auto *label = new QLabel(column, this);
    label->setBuddy(choice);
    grid->addWidget(label, row, 0);
    grid->addWidget(choice, row, 1);
    connect(choice, &QComboBox::currentIndexChanged, this, &CsvColumnsDialog::EnableOk);
    return choice;
}

// The column matched before while the file has it, else the one its header names.
void CsvColumnsDialog::Start(QComboBox *choice, const QString &column, const CsvImport::Columns &shown)
{
    const auto named = std::find_if(m_header.begin(), m_header.end(), [&column](const QString &name) {
        return name.compare(column, Qt::CaseInsensitive) == 0;
    });
    int index = named != m_header.end() ? int(named - m_header.begin()) : -1;
    if (shown.contains(column) && shown.value(column) < m_header.size())
        index = shown.value(column);
    const int item = choice->findData(index);
    choice->setCurrentIndex(item < 0 ? 0 : item);
}

CsvImport::Columns CsvColumnsDialog::Columns() const
{
    CsvImport::Columns columns;
    for (const auto &[column, choice] : m_choices)
        columns.insert(column, choice->currentData().toInt());
    return columns;
}

void CsvColumnsDialog::EnableOk()
{
    if (!m_ok)
        return;
    const CsvImport::Columns columns = Columns();
    // One column of the file read as both length and width is a slip of the
    // mouse, not a list anybody sends.
    QString twice;
    QSet<int> chosen;
    for (const auto &[column, choice] : m_choices) {
        const int index = choice->currentData().toInt();
        if (index >= 0 && twice.isEmpty() && chosen.contains(index))
            twice = QStringLiteral("Столбец файла «%1» выбран дважды.").arg(choice->currentText());
        chosen.insert(index);
    }
    m_twice->setText(twice);
    m_twice->setVisible(!twice.isEmpty());
    m_ok->setEnabled(twice.isEmpty()
                     && std::all_of(CsvImport::Required().begin(), CsvImport::Required().end(),
                                    [&columns](const QString &column) { return columns.value(column, -1) >= 0; }));
}
