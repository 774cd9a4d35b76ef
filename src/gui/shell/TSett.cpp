/*
 * A tabbed settings dialog over a Settings store, with pages for rounding decimals, default panel
 * and box names, the size-substitution flag, printed output with the label sheet, and cutting.
 * Edit loads the caller's Values and the stored cutting settings into the fields and runs the
 * dialog modally. Whatever the outcome, it remembers the open tab. On OK it writes the fields into
 * the caller's Values and the store, then saves the file. accept refuses a label sheet that
 * Problem objects to and focuses the field at fault. Stored reads the names, flag and output back,
 * but not the decimals.
 */
#include "TSett.h"

#include "core/settings/Settings.h"
#include "core/settings/StoredCuttingSettings.h"
#include "core/cutting/CuttingLimits.h"

#include <QCheckBox>
#include "gui/widgets/DecimalField.h"
#include "gui/widgets/DialogButtons.h"
#include "gui/widgets/NumberField.h"

#include "gui/widgets/MessageBox.h"
#include "gui/widgets/SettingsFile.h"
#include "gui/widgets/StoredPage.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Builds one tab with a caption label above a single field; the stretch keeps both at the top
// however tall the dialog grows. Callers ignore the returned page.
QWidget *Page(QTabWidget *pages, const QString &name, const QString &caption, const QString &text, QWidget *field)
{
    auto *page = new QWidget(pages);
    page->setObjectName(name);
    auto *layout = new QVBoxLayout(page);
    auto *label = new QLabel(text, page);
    label->setBuddy(field);
    layout->addWidget(label);
    layout->addWidget(field);
    layout->addStretch();
    pages->addTab(page, caption);
    return page;
}

// The range starts at 1, so a count of zero can never be entered; e.g. LabelColumns accepts 1 to
// 10.
QSpinBox *Count(QWidget *parent, const char *name, int maximum)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(1, maximum);
    return box;
}

// Range and unit come from the CuttingLimits entry, so the field cannot hold a value outside that
// limit; the suffix is a space plus the limit's UTF-16 unit text.
QSpinBox *WholeMillimetres(QWidget *parent, const char *name, const CuttingLimits::Limit<int> &limit)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(limit.low, limit.high);
    box->setSuffix(QStringLiteral(" ") + QString::fromUtf16(limit.unit));
    return box;
}

void AddRow(QWidget *page, QFormLayout *form, const QString &caption, QWidget *field)
{
    auto *label = new QLabel(caption, page);
    label->setBuddy(field);
    form->addRow(label, field);
}

// Tenths of a millimetre from 0 up to maximum; as a DecimalField it shows a comma, e.g. LabelWidth
// accepts 0,0 to 210,0.
QDoubleSpinBox *Millimetres(QWidget *parent, const char *name, double maximum)
{
    auto *box = new DecimalField(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(0.0, maximum);
    box->setDecimals(1);
    box->setSuffix(QStringLiteral(" мм"));
    return box;
}

} // namespace

// Every field is made here with the dialog as parent, before any page exists. BuildOutputPage and
// BuildCuttingPage later move them into their pages through layouts. Fields built by the helpers
// get their object names there, the others below.
TSett::TSett(Settings &settings, QWidget *parent)
    : QDialog(parent, Qt::Tool)
    , m_settings(settings)
    , m_pages(new QTabWidget(this))
    , m_decimals(new NumberField(this, QStringLiteral("SpinEdit1"), 1, 10, 2, 2))
    , m_panelPrefix(new QLineEdit(this))
    , m_boxPrefix(new QLineEdit(this))
    , m_podst(new QCheckBox(QStringLiteral("Автоматически"), this))
    , m_cutSize(new QCheckBox(QStringLiteral("Размер для раскроя — за вычетом толщины торцовки"), this))
    , m_pieceNumbers(new QCheckBox(QStringLiteral("Номера деталей на карточках"), this))
    , m_footer(new QCheckBox(QStringLiteral("Внизу каждой страницы — файл, дата и «Стр. N из M»"), this))
    , m_labelColumns(Count(this, "LabelColumns", 10))
    , m_labelRows(Count(this, "LabelRows", 30))
    , m_labelWidth(Millimetres(this, "LabelWidth", 210.0))
    , m_labelHeight(Millimetres(this, "LabelHeight", 297.0))
    , m_labelLeft(Millimetres(this, "LabelLeft", 100.0))
    , m_labelTop(Millimetres(this, "LabelTop", 100.0))
    , m_sheetLength(WholeMillimetres(this, "SheetLength", CuttingLimits::SheetLength))
    , m_sheetWidth(WholeMillimetres(this, "SheetWidth", CuttingLimits::SheetWidth))
    , m_sheetTexture(new QCheckBox(QStringLiteral("Текстура: длина детали — вдоль длины листа"), this))
    , m_kerf(WholeMillimetres(this, "Kerf", CuttingLimits::Kerf))
    , m_trim(WholeMillimetres(this, "Trim", CuttingLimits::Trim))
    , m_stages(new QSpinBox(this))
    , m_offcutLength(WholeMillimetres(this, "OffcutLength", CuttingLimits::OffcutLength))
    , m_offcutWidth(WholeMillimetres(this, "OffcutWidth", CuttingLimits::OffcutWidth))
    , m_seconds(new DecimalField(this))
    , m_sawCutSizes(new QCheckBox(QStringLiteral("На пилу — размеры раскроя (за вычетом толщины торцовки)"), this))
    , m_useOffcuts(new QCheckBox(QStringLiteral("Использовать остатки"), this))
{
    setObjectName(QStringLiteral("Sett"));
    setWindowTitle(QStringLiteral("Настройки"));
    // Numbers read as the program writes them, whatever the system's language.
    QLocale russian(QLocale::Russian, QLocale::Russia);
    // Without this, a value of 1000 would show with a thousands space; the dialog's locale passes
    // on to child fields that set none of their own.
    russian.setNumberOptions(QLocale::OmitGroupSeparator);
    setLocale(russian);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    // Every caption whole: the dialog is never narrower than its tabs.
    m_pages->setUsesScrollButtons(false);
    m_pages->setElideMode(Qt::ElideNone);
    m_panelPrefix->setObjectName(QStringLiteral("Edit1"));
    m_boxPrefix->setObjectName(QStringLiteral("Edit2"));
    m_podst->setObjectName(QStringLiteral("CheckBox1"));

    Page(m_pages, QStringLiteral("TabSheet1"), QStringLiteral("Расчеты"),
         QStringLiteral("Количество знаков после запятой при\nокруглении стоимостей"), m_decimals);
    Page(m_pages, QStringLiteral("TabSheet2"), QStringLiteral("Панель"),
         QStringLiteral("Название панели по умолчанию,\nподставляется после добавления\nочередной панели"),
         m_panelPrefix);
    Page(m_pages, QStringLiteral("TabSheet3"), QStringLiteral("Короб"),
         QStringLiteral("Название короба по умолчанию,\nподставляется после добавления\nочередного короба"),
         m_boxPrefix);
    Page(m_pages, QStringLiteral("TabSheet4"), QStringLiteral("Подстановка"),
         QStringLiteral("Подставлять размеры для правил"), m_podst);
    // Kept so accept can bring this tab back when the label sheet is refused.
    m_outputPage = BuildOutputPage();
    m_pages->addTab(m_outputPage, QStringLiteral("Вывод"));
    m_pages->addTab(BuildCuttingPage(), QStringLiteral("Раскрой"));
    // The page is matched by object name, which Edit stores on closing, so the dialog reopens at
    // the tab last left.
    TurnToStoredPage(m_pages, settings.Value(SettingKeys::SettActivePage));

    auto *buttons = DialogButtons(this, QStringLiteral("Button1"), QStringLiteral("Button2"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addWidget(buttons);
}

QWidget *TSett::BuildOutputPage()
{
    auto *page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("TabSheet5"));
    m_cutSize->setObjectName(QStringLiteral("CutSize"));
    m_pieceNumbers->setObjectName(QStringLiteral("PieceNumbers"));
    m_footer->setObjectName(QStringLiteral("PageFooter"));
    auto *sheet = new QGroupBox(QStringLiteral("Лист этикеток A4"), page);
    auto *form = new QFormLayout(sheet);
    // Rows appear in the form in this order.
    const std::pair<const char *, QWidget *> fields[] = {
        {"Этикеток в ряду", m_labelColumns}, {"Рядов на листе", m_labelRows}, {"Ширина этикетки", m_labelWidth},
        {"Высота этикетки", m_labelHeight},  {"Отступ слева", m_labelLeft},   {"Отступ сверху", m_labelTop}};
    for (const auto &[caption, field] : fields) {
        auto *label = new QLabel(QString::fromUtf8(caption), sheet);
        label->setBuddy(field);
        form->addRow(label, field);
    }
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_cutSize);
    layout->addWidget(m_pieceNumbers);
    layout->addWidget(m_footer);
    layout->addWidget(sheet);
    layout->addStretch();
    return page;
}

QWidget *TSett::BuildCuttingPage()
{
    auto *page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("TabSheet6"));
    m_sheetTexture->setObjectName(QStringLiteral("SheetTexture"));
    m_stages->setObjectName(QStringLiteral("Stages"));
    // The stage count is bounded by CuttingLimits, so ShowCutting clamps a stored value outside
    // it.
    m_stages->setRange(CuttingLimits::Stages.low, CuttingLimits::Stages.high);
    m_seconds->setObjectName(QStringLiteral("Seconds"));
    m_seconds->setDecimals(1);
    // The minimum is CuttingLimits::SecondsOnPage rather than the low end of
    // CuttingLimits::Seconds.
    m_seconds->setRange(CuttingLimits::SecondsOnPage, CuttingLimits::Seconds.high);
    m_seconds->setSuffix(QStringLiteral(" с"));
    m_sawCutSizes->setObjectName(QStringLiteral("SawCutSizes"));
    m_useOffcuts->setObjectName(QStringLiteral("UseOffcuts"));

    auto *sheet = new QGroupBox(QStringLiteral("Лист, если в справочнике «Листы» материала нет"), page);
    auto *sheetForm = new QFormLayout(sheet);
    AddRow(page, sheetForm, QStringLiteral("Длина листа"), m_sheetLength);
    AddRow(page, sheetForm, QStringLiteral("Ширина листа"), m_sheetWidth);
    // The texture flag takes a whole form row with no caption.
    sheetForm->addRow(m_sheetTexture);
    auto *offcut = new QGroupBox(QStringLiteral("Деловой остаток, не меньше"), page);
    auto *offcutForm = new QFormLayout(offcut);
    AddRow(page, offcutForm, QStringLiteral("Длина остатка"), m_offcutLength);
    AddRow(page, offcutForm, QStringLiteral("Ширина остатка"), m_offcutWidth);
    // This form has no group box and no parent; adding it to the page layout below takes ownership
    // of it.
    auto *saw = new QFormLayout;
    // Not "Пропил": that word names the groove's price under "Справочники".
    AddRow(page, saw, QStringLiteral("Ширина реза пилы"), m_kerf);
    AddRow(page, saw, QStringLiteral("Обрезка кромки листа"), m_trim);
    AddRow(page, saw, QStringLiteral("Ступеней резов"), m_stages);
    AddRow(page, saw, QStringLiteral("Время на раскрой заказа"), m_seconds);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(sheet);
    layout->addLayout(saw);
    layout->addWidget(offcut);
    layout->addWidget(m_useOffcuts);
    layout->addWidget(m_sawCutSizes);
    layout->addStretch();
    // Tab in reading order: the fields were made before the page laid them out.
    const QList<QWidget *> order{m_sheetLength, m_sheetWidth,   m_sheetTexture, m_kerf,       m_trim,       m_stages,
                                 m_seconds,     m_offcutLength, m_offcutWidth,  m_useOffcuts, m_sawCutSizes};
    // Links each neighbouring pair, so the 11 fields make 10 links, running from sheet length to
    // the saw-sizes flag in the order the page shows them.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
    return page;
}

// setValue clamps to each field's range, so an out-of-range stored value is shown clamped, and a
// later OK stores it clamped.
void TSett::ShowCutting(const CuttingSettings &cutting)
{
    m_sheetLength->setValue(cutting.sheetLength);
    m_sheetWidth->setValue(cutting.sheetWidth);
    m_sheetTexture->setChecked(cutting.sheetTexture);
    m_kerf->setValue(cutting.kerf);
    m_trim->setValue(cutting.trim);
    m_stages->setValue(cutting.stages);
    m_offcutLength->setValue(cutting.offcutLength);
    m_offcutWidth->setValue(cutting.offcutWidth);
    m_seconds->setValue(cutting.seconds);
    m_sawCutSizes->setChecked(cutting.cutSizes);
    m_useOffcuts->setChecked(cutting.useOffcuts);
}

// No check beyond the fields' own ranges; the values are taken exactly as the fields hold them.
CuttingSettings TSett::Cutting() const
{
    CuttingSettings cutting;
    cutting.sheetLength = m_sheetLength->value();
    cutting.sheetWidth = m_sheetWidth->value();
    cutting.sheetTexture = m_sheetTexture->isChecked();
    cutting.kerf = m_kerf->value();
    cutting.trim = m_trim->value();
    cutting.stages = m_stages->value();
    cutting.offcutLength = m_offcutLength->value();
    cutting.offcutWidth = m_offcutWidth->value();
    cutting.seconds = m_seconds->value();
    cutting.cutSizes = m_sawCutSizes->isChecked();
    cutting.useOffcuts = m_useOffcuts->isChecked();
    return cutting;
}

void TSett::Show(const OutputSettings &output)
{
    m_cutSize->setChecked(output.cutSize);
    m_pieceNumbers->setChecked(output.pieceNumbers);
    m_footer->setChecked(output.footer);
    m_labelColumns->setValue(output.sheet.columns);
    m_labelRows->setValue(output.sheet.rows);
    m_labelWidth->setValue(output.sheet.width);
    m_labelHeight->setValue(output.sheet.height);
    m_labelLeft->setValue(output.sheet.left);
    m_labelTop->setValue(output.sheet.top);
}

OutputSettings TSett::Output() const
{
    OutputSettings output;
    output.cutSize = m_cutSize->isChecked();
    output.pieceNumbers = m_pieceNumbers->isChecked();
    output.footer = m_footer->isChecked();
    // The braces fill the sheet in the order columns, rows, width, height, left, top, which must
    // stay in step with LabelSheet's members.
    output.sheet = {m_labelColumns->value(), m_labelRows->value(), m_labelWidth->value(),
                    m_labelHeight->value(),  m_labelLeft->value(), m_labelTop->value()};
    return output;
}

// The cutting settings are not part of Values, and decimals keep the default 2, so the caller must
// put in its own before Edit.
TSett::Values TSett::Stored() const
{
    Values values;
    values.output = OutputSettings::Load(m_settings);
    values.constName = m_settings.Value(SettingKeys::SettConstName);
    values.constKorobName = m_settings.Value(SettingKeys::SettConstKorobName);
    values.podst = m_settings.BoolValue(SettingKeys::SettPodst);
    return values;
}

// The fields are filled before exec, so the dialog opens showing the values passed in. On cancel,
// values and the store are left as they were, apart from the open tab.
bool TSett::Edit(Values *values)
{
    m_decimals->setValue(values->decimals);
    m_panelPrefix->setText(values->constName);
    m_boxPrefix->setText(values->constKorobName);
    m_podst->setChecked(values->podst);
    Show(values->output);
    // The cutting page is filled from the settings store, not from values.
    ShowCutting(StoredCuttingSettings(m_settings));
    const bool accepted = exec() == QDialog::Accepted;
    // Stored whether OK or Cancel closed the dialog, so TurnToStoredPage reopens at this tab next
    // time.
    m_settings.SetValue(SettingKeys::SettActivePage, m_pages->currentWidget()->objectName());
    if (!accepted)
        return false;
    *values = {m_decimals->Value(), m_panelPrefix->text(), m_boxPrefix->text(), m_podst->isChecked(), Output()};
    Store(*values);
    return true;
}

// exec in Edit returns only through QDialog::accept, so a refused sheet keeps the dialog running
// with the user's edits intact.
void TSett::accept()
{
    LabelSheet::Field field = LabelSheet::Field::None;
    const QString problem = Output().sheet.Problem(&field);
    if (problem.isEmpty()) {
        QDialog::accept();
        return;
    }
    MessageBox::Warning(this, problem);
    // The field is found before the page switch, and the switch makes the output tab current so
    // that the focused field is visible.
    QWidget *wrong = SheetField(field);
    m_pages->setCurrentWidget(m_outputPage);
    wrong->setFocus();
}

// Maps a Problem field to its widget; None, Width and any value not listed fall through to the
// width field.
QWidget *TSett::SheetField(LabelSheet::Field field) const
{
    switch (field) {
    case LabelSheet::Field::Columns: return m_labelColumns;
    case LabelSheet::Field::Rows: return m_labelRows;
    case LabelSheet::Field::Height: return m_labelHeight;
    case LabelSheet::Field::Left: return m_labelLeft;
    case LabelSheet::Field::Top: return m_labelTop;
    case LabelSheet::Field::None:
    case LabelSheet::Field::Width: break;
    }
    return m_labelWidth;
}

// Every key is set on m_settings first, and the file is saved once at the end, so one save carries
// all of them. Cutting values are read from the fields here, not taken from values.
void TSett::Store(const Values &values)
{
    m_settings.SetValue(SettingKeys::SettConstName, values.constName);
    m_settings.SetValue(SettingKeys::SettConstKorobName, values.constKorobName);
    m_settings.SetValue(SettingKeys::SettPodst, Settings::BoolText(values.podst));
    m_settings.SetValue(SettingKeys::Decimals, values.decimals);
    values.output.Store(m_settings);
    StoreCuttingSettings(Cutting(), m_settings);
    SettingsFile::Save(this, m_settings);
}
