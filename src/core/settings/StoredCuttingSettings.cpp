/*
 * Reads CuttingSettings from Settings, checking each number against its CuttingLimits entry, and
 * writes every field back as text. The cutting keys have empty fallbacks, so each reader decides
 * for itself what an absent key means.
 */
#include "StoredCuttingSettings.h"

#include "Settings.h"
#include "core/base/NumberText.h"

namespace {

// The value is returned only if NumberText reads the trimmed text as a whole number and limit
// holds it; anything else, an absent key included, gives limit.initial.
int Whole(const Settings &settings, const SettingKey &key, const CuttingLimits::Limit<int> &limit)
{
    int value = 0;
    if (NumberText::ToInt(settings.Value(key).trimmed(), &value) && limit.Holds(value))
        return value;
    return limit.initial;
}

// Seconds may be fractional, so they are read as a double and checked against
// CuttingLimits::Seconds in the same way.
double StoredSeconds(const Settings &settings)
{
    double value = 0.0;
    if (NumberText::ToDouble(settings.Value(SettingKeys::CuttingSeconds).trimmed(), &value)
        && CuttingLimits::Seconds.Holds(value))
        return value;
    return CuttingLimits::Seconds.initial;
}

bool Flag(const Settings &settings, const SettingKey &key, bool initial)
{
    // Contains is asked first because BoolValue on an absent key sees its empty fallback and gives
    // false, which would override an initial value of true.
    return settings.Contains(key) ? settings.BoolValue(key) : initial;
}

} // namespace

CuttingSettings StoredCuttingSettings(const Settings &settings)
{
    using namespace CuttingLimits;
    CuttingSettings s;
    s.sheetLength = Whole(settings, SettingKeys::CuttingSheetLength, SheetLength);
    s.sheetWidth = Whole(settings, SettingKeys::CuttingSheetWidth, SheetWidth);
    s.sheetTexture = Flag(settings, SettingKeys::CuttingSheetTexture, SheetTexture);
    s.kerf = Whole(settings, SettingKeys::CuttingKerf, Kerf);
    s.trim = Whole(settings, SettingKeys::CuttingTrim, Trim);
    s.stages = Whole(settings, SettingKeys::CuttingStages, Stages);
    s.offcutLength = Whole(settings, SettingKeys::CuttingOffcutLength, OffcutLength);
    s.offcutWidth = Whole(settings, SettingKeys::CuttingOffcutWidth, OffcutWidth);
    s.seconds = StoredSeconds(settings);
    s.useOffcuts = Flag(settings, SettingKeys::CuttingUseOffcuts, UseOffcuts);
    // Until the user chooses on the cutting page, the saw gets the sizes the
    // printed output and the CSV cut list give.
    s.cutSizes = settings.Contains(SettingKeys::CuttingCutSizes) ? settings.BoolValue(SettingKeys::CuttingCutSizes)
                                                                 : settings.BoolValue(SettingKeys::CutSize);
    return s;
}

void StoreCuttingSettings(const CuttingSettings &cutting, Settings &settings)
{
    settings.SetValue(SettingKeys::CuttingSheetLength, cutting.sheetLength);
    settings.SetValue(SettingKeys::CuttingSheetWidth, cutting.sheetWidth);
    settings.SetValue(SettingKeys::CuttingSheetTexture, Settings::BoolText(cutting.sheetTexture));
    settings.SetValue(SettingKeys::CuttingKerf, cutting.kerf);
    settings.SetValue(SettingKeys::CuttingTrim, cutting.trim);
    settings.SetValue(SettingKeys::CuttingStages, cutting.stages);
    settings.SetValue(SettingKeys::CuttingOffcutLength, cutting.offcutLength);
    settings.SetValue(SettingKeys::CuttingOffcutWidth, cutting.offcutWidth);
    settings.SetValue(SettingKeys::CuttingSeconds, NumberText::FromDouble(cutting.seconds));
    // Writing CutSizes here makes the key present, so from then on it no longer follows the
    // output's CutSize.
    settings.SetValue(SettingKeys::CuttingCutSizes, Settings::BoolText(cutting.cutSizes));
    settings.SetValue(SettingKeys::CuttingUseOffcuts, Settings::BoolText(cutting.useOffcuts));
}
