// The panel-wide settings: integer keys of section "Vpanel" in CORVEL.ini,
// the settings file in the module's folder. Without that file every key
// takes its default.
#pragma once

#include <string>

#include "prtwin/module.h"

namespace prt {

constexpr const char* kPanelSettingsSection = "Vpanel";

// CORVEL.ini in the folder of `instance`'s file; empty when the module's
// path does not fit.
std::string SettingsFileBeside(HINSTANCE instance);

// The key of section "Vpanel", read afresh each time.
int ReadPanelSetting(const char* key, int defaultValue);

// Points the settings at another file (tests); empty goes back to the file
// beside this module.
void SetPanelSettingsFile(std::string file);

}  // namespace prt
