#pragma once

#include "core/rules/BoxDescriptions.h"

class Settings;

// The description setups as the window-state file keeps them, in the
// section "SettDescr".
namespace StoredDescriptions {

DescriptionSettings Load(const Settings &settings);
void Store(const DescriptionSettings &descriptions, Settings &settings);

} // namespace StoredDescriptions
