/*
 * Reads integer settings of the panel from a profile file: by default the settings file in the
 * folder of the module that holds this code, or a path set through SetPanelSettingsFile.
 */
#include "controls/panel_settings.h"

#include "platform/sys/profile.h"
#include "prtwin/module.h"
#include "support/pathman.h"
#include "support/use_rc.h"

namespace prt {
namespace {

std::string& OverrideFile() {
  static std::string file;
  return file;
}

}  // namespace

std::string SettingsFileBeside(HINSTANCE instance) {
  char path[MAXPATH];
  const DWORD length = GetModuleFileNameA(instance, path, MAXPATH);
  // A length of MAXPATH means the path was cut off, so it counts as a failure.
  if (length == 0 || length >= MAXPATH) return std::string();
  std::string folder(path, length);
  folder.resize(folder.find_last_of('/') + 1);
  return folder + VStaticLink::kSettingsFileName;
}

int ReadPanelSetting(const char* key, int defaultValue) {
  // The address of this static lies inside this module, which lets GetModuleFromAddress find its
  // instance.
  static const int here = 0;
  const std::string file =
      OverrideFile().empty() ? SettingsFileBeside(prtwin::GetModuleFromAddress(&here)) : OverrideFile();
  if (file.empty()) return defaultValue;
  return int(GetPrivateProfileIntA(kPanelSettingsSection, key, defaultValue, file.c_str()));
}

void SetPanelSettingsFile(std::string file) { OverrideFile() = std::move(file); }

}  // namespace prt
