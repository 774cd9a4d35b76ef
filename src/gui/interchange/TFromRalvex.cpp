#include "TFromRalvex.h"

#include "gui/widgets/DialogButtons.h"
#include "gui/widgets/MessageBox.h"
#include "gui/widgets/StandardIcon.h"
#include "core/settings/Settings.h"
#include "gui/widgets/WaitCursor.h"
#include "core/base/ReasonMessage.h"
#include "core/base/TextFile.h"
#include "gui/widgets/SettingsFile.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

enum Column { Ralvex, Mater, Shem };

// A drop-down that also takes any text, for the item and scheme columns.
class ChoiceDelegate : public QStyledItemDelegate
{
public:
    ChoiceDelegate(const QStringList *choices, const QString &name, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_choices(choices)
        , m_name(name)
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *combo = new QComboBox(parent);
        combo->setObjectName(m_name);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(*m_choices);
        return combo;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<QComboBox *>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        model->setData(index, static_cast<QComboBox *>(editor)->currentText(), Qt::EditRole);
    }

private:
    const QStringList *m_choices;
    QString m_name;
};

} // namespace

TFromRalvex::TFromRalvex(Settings &settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_path(new QLineEdit(this))
    , m_refresh(new QToolButton(this))
    , m_md(new QStandardItemModel(0, 3, this))
    , m_grid(new QTableView(this))
{
    setObjectName(QStringLiteral("FromRalvex"));
    setWindowTitle(Caption);
    setSizeGripEnabled(true);

    m_path->setObjectName(QStringLiteral("Path"));
    auto *label = new QLabel(QStringLiteral("Путь к папке \"Ральвекс 1\""), this);
    label->setBuddy(m_path);
    auto *browse = new QToolButton(this);
    browse->setObjectName(QStringLiteral("PathButton"));
    browse->setText(QStringLiteral("..."));
    browse->setToolTip(QStringLiteral("Выбрать папку"));
    connect(browse, &QToolButton::clicked, this, &TFromRalvex::ChooseFolder);
    m_refresh->setObjectName(QStringLiteral("SpeedButton1"));
    m_refresh->setAutoRaise(true);
    m_refresh->setIcon(StandardIcon(this, QStyle::SP_BrowserReload));
    m_refresh->setToolTip(QStringLiteral("Обновить"));
    m_refresh->setAccessibleName(QStringLiteral("Обновить"));
    connect(m_refresh, &QToolButton::clicked, this, &TFromRalvex::Refresh);

    m_md->setObjectName(QStringLiteral("MD"));
    m_md->setHorizontalHeaderLabels(
        {QStringLiteral("Из \"Ральвекс 1\""), QStringLiteral("Материал"), QStringLiteral("Цветовая схема")});
    m_grid->setObjectName(QStringLiteral("DBCtrlGrid1"));
    m_grid->setModel(m_md);
    m_grid->setItemDelegateForColumn(Mater, new ChoiceDelegate(&m_items, QStringLiteral("DBComboBox1"), m_grid));
    m_grid->setItemDelegateForColumn(Shem, new ChoiceDelegate(&m_schemes, QStringLiteral("DBComboBox2"), m_grid));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_grid->setStyleSheet(QStringLiteral("QTableView { selection-background-color: yellow; selection-color: black; }"));
    m_grid->verticalHeader()->setDefaultSectionSize(30);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->setAccessibleName(QStringLiteral("Соответствие материалов"));

    auto *top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(m_path, 1);
    top->addWidget(browse);
    top->addWidget(m_refresh);
    auto *buttons = DialogButtons(this, QStringLiteral("Button1"), QStringLiteral("Button2"));
    m_ok = OkButton(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addWidget(buttons);
    resize(640, 420);

    m_path->setText(m_settings.Value(SettingKeys::FromRalvexPath));
}

bool TFromRalvex::Run(const QString &mapFile, const ReferenceDirectories &directories)
{
    m_mapFile = mapFile;
    m_directories = &directories;
    m_ok->setEnabled(FillLinkRows());
    const bool accepted = exec() == QDialog::Accepted;
    m_settings.SetValue(SettingKeys::FromRalvexPath, m_path->text());
    SettingsFile::Save(this, m_settings);
    return accepted;
}

bool TFromRalvex::FillLinkRows()
{
    SetRows({});
    QStringList mapLines;
    const Status map = TextFile::ReadLines(m_mapFile, &mapLines);
    if (!map) {
        MessageBox::Error(this, MessageBox::FileProblem(m_mapFile, map));
        return false;
    }
    QStringList names;
    if (!LinkRows::ReadOldNames(m_path->text(), &names)) {
        MessageBox::Warning(this, LinkRows::FolderNotFound);
        return false;
    }
    m_items = LinkRows::ItemChoices(*m_directories);
    m_schemes = LinkRows::SchemeChoices(*m_directories);
    SetRows(LinkRows::Fill(names, mapLines));
    if (m_md->rowCount() > 0)
        m_grid->setCurrentIndex(m_md->index(0, Mater));
    return true;
}

void TFromRalvex::SetRows(const QList<LinkRow> &rows)
{
    m_md->removeRows(0, m_md->rowCount());
    for (const LinkRow &row : rows) {
        auto *name = new QStandardItem(row.ralvex);
        name->setEditable(false);
        m_md->appendRow({name, new QStandardItem(row.mater), new QStandardItem(row.shem)});
    }
}

QList<LinkRow> TFromRalvex::Rows() const
{
    QList<LinkRow> rows;
    for (int r = 0; r < m_md->rowCount(); ++r)
        rows.append({m_md->item(r, Ralvex)->text(), m_md->item(r, Mater)->text(), m_md->item(r, Shem)->text()});
    return rows;
}

bool TFromRalvex::SaveLinkRows()
{
    const QList<LinkRow> rows = Rows();
    const QStringList reasons = LinkRows::Reasons(rows);
    if (!reasons.isEmpty()) {
        MessageBox::Warning(
            this, ReasonMessage::Compose(QStringLiteral("Сохранение невозможно по следующим причинам:"), reasons));
        return false;
    }
    // The map as it is now: another workstation may have added links since
    // the rows were filled. A map that cannot be read keeps the dialog open,
    // as one that cannot be written.
    QStringList mapLines;
    Status saved = QFileInfo::exists(m_mapFile) ? TextFile::ReadLines(m_mapFile, &mapLines) : Status::Ok();
    if (saved)
        saved = TextFile::WriteLines(m_mapFile, LinkRows::Lines(rows, mapLines));
    if (!saved)
        MessageBox::Error(this, saved.Text());
    return saved.IsOk();
}

// "OK" takes the row being edited, then writes the map; a map that cannot
// be written keeps the dialog open.
void TFromRalvex::accept()
{
    m_grid->setCurrentIndex(QModelIndex());
    if (mayWrite && !mayWrite())
        return;
    if (SaveLinkRows())
        QDialog::accept();
}

void TFromRalvex::Refresh()
{
    WaitCursor wait;
    m_grid->setEnabled(false);
    m_ok->setEnabled(FillLinkRows());
    m_grid->setEnabled(true);
}

void TFromRalvex::ChooseFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, Caption, m_path->text());
    if (!folder.isEmpty())
        m_path->setText(QDir::toNativeSeparators(folder));
}
