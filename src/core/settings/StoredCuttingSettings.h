#pragma once

#include "core/cutting/CuttingSettings.h"

class Settings;

// The settings of a cutting layout as "Ralvex3.ini" holds them: what the
// window's layout and the layout command start from. A value missing or
// out of its limits (a file edited by hand) is taken at its default, so a
// bad line never stops a layout.
CuttingSettings StoredCuttingSettings(const Settings &settings);
void StoreCuttingSettings(const CuttingSettings &cutting, Settings &settings);
