/*
 * Maps OutputSettings to and from the Settings keys: the three switches go through BoolValue and
 * BoolText, the label counts through whole numbers, and the four label measures through NumberText
 * texts.
 */
#include "OutputSettings.h"

#include "Settings.h"
#include "core/base/NumberText.h"

namespace {

// A stored measure that NumberText cannot read falls to the key's own fallback text.
// Settings::Value already gives that fallback for an absent key, so this second parse serves a key
// that is present but unreadable.
double Millimetres(const Settings &settings, const SettingKey &key)
{
    double value = 0.0;
    if (NumberText::ToDouble(settings.Value(key), &value))
        return value;
    (void)NumberText::ToDouble(QString::fromUtf16(key.fallback), &value);
    return value;
}

} // namespace

OutputSettings OutputSettings::Load(const Settings &settings)
{
    OutputSettings output;
    output.cutSize = settings.BoolValue(SettingKeys::CutSize);
    output.pieceNumbers = settings.BoolValue(SettingKeys::PieceNumbers);
    output.footer = settings.BoolValue(SettingKeys::PageFooter);
    LabelSheet &sheet = output.sheet;
    sheet.columns = settings.IntValue(SettingKeys::LabelColumns);
    sheet.rows = settings.IntValue(SettingKeys::LabelRows);
    sheet.width = Millimetres(settings, SettingKeys::LabelWidth);
    sheet.height = Millimetres(settings, SettingKeys::LabelHeight);
    sheet.left = Millimetres(settings, SettingKeys::LabelLeft);
    sheet.top = Millimetres(settings, SettingKeys::LabelTop);
    return output;
}

void OutputSettings::Store(Settings &settings) const
{
    settings.SetValue(SettingKeys::CutSize, Settings::BoolText(cutSize));
    settings.SetValue(SettingKeys::PieceNumbers, Settings::BoolText(pieceNumbers));
    settings.SetValue(SettingKeys::PageFooter, Settings::BoolText(footer));
    // Columns and rows take the int overload of SetValue; the measures go through the same
    // NumberText that Millimetres reads with.
    settings.SetValue(SettingKeys::LabelColumns, sheet.columns);
    settings.SetValue(SettingKeys::LabelRows, sheet.rows);
    settings.SetValue(SettingKeys::LabelWidth, NumberText::FromDouble(sheet.width));
    settings.SetValue(SettingKeys::LabelHeight, NumberText::FromDouble(sheet.height));
    settings.SetValue(SettingKeys::LabelLeft, NumberText::FromDouble(sheet.left));
    settings.SetValue(SettingKeys::LabelTop, NumberText::FromDouble(sheet.top));
}
