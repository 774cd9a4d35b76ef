#include "StoredCuttingSettings.h"

#include "Settings.h"
#include "core/base/NumberText.h"

namespace {

int Whole(const Settings &settings, const SettingKey &key, int low, int high)
{
    int value = 0;
    if (NumberText::ToInt(settings.Value(key).trimmed(), &value) && value >= low && value <= high)
        return value;
    return QString::fromUtf16(key.fallback).toInt();
}

double Seconds(const Settings &settings)
{
    double value = 0.0;
    if (NumberText::ToDouble(settings.Value(SettingKeys::CuttingSeconds).trimmed(), &value) && value > 0.0
        && value <= CuttingLimits::SecondsMax)
        return value;
    return CuttingSettings{}.seconds;
}

} // namespace

CuttingSettings StoredCuttingSettings(const Settings &settings)
{
    using namespace CuttingLimits;
    CuttingSettings s;
    s.sheetLength = Whole(settings, SettingKeys::CuttingSheetLength, SheetMin, SheetMax);
    s.sheetWidth = Whole(settings, SettingKeys::CuttingSheetWidth, SheetMin, SheetMax);
    s.sheetTexture = settings.BoolValue(SettingKeys::CuttingSheetTexture);
    s.kerf = Whole(settings, SettingKeys::CuttingKerf, 0, KerfMax);
    s.trim = Whole(settings, SettingKeys::CuttingTrim, 0, TrimMax);
    s.stages = Whole(settings, SettingKeys::CuttingStages, 2, 3);
    s.offcutLength = Whole(settings, SettingKeys::CuttingOffcutLength, 0, OffcutMax);
    s.offcutWidth = Whole(settings, SettingKeys::CuttingOffcutWidth, 0, OffcutMax);
    s.seconds = Seconds(settings);
    s.useOffcuts = settings.BoolValue(SettingKeys::CuttingUseOffcuts);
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
    settings.SetValue(SettingKeys::CuttingCutSizes, Settings::BoolText(cutting.cutSizes));
    settings.SetValue(SettingKeys::CuttingUseOffcuts, Settings::BoolText(cutting.useOffcuts));
}
