// A module with every PRT* function that answers an older interface version,
// so prtview's version check can be seen to refuse it. Nothing else works.
#include <cstring>

#include "prt/prtapi.h"

extern "C" {

// Each entry point except the parameters query fails or does nothing;
// PRTRegisterPanelControlInterface just hands back its argument.
PRT_EXPORT int PRTMainInit(VPRTClientControl*) { return 1; }
PRT_EXPORT void PRTClose() {}
PRT_EXPORT HWND PRTLoadPanel(const char*, HWND, WINDOWPLACEMENT*) { return nullptr; }
PRT_EXPORT void PRTUnLoadPanel(const char*, HWND) {}
PRT_EXPORT int PRTDeepOpenPanel(const std::string&, HWND) { return 0; }
PRT_EXPORT void PRTForceUpdateAllWindows() {}
PRT_EXPORT BOOL PRTEnableControl(const char*, const char*, BOOL, HWND) { return FALSE; }
PRT_EXPORT int PRTSetAddressableControlValue(const char*, const char*, const char*, HWND) { return 0; }
PRT_EXPORT int PRTGetWindowPlacement(const char*, WINDOWPLACEMENT*, HWND) { return 0; }
PRT_EXPORT int PRTGetPanelFiles(const std::string&, std::set<std::string>&, bool) { return 0; }
PRT_EXPORT VPanelControlInterface* PRTRegisterPanelControlInterface(VPanelControlInterface* apci) { return apci; }
PRT_EXPORT int PRTUnregisterPanelControlInterface(VPanelControlInterface*) { return 0; }
PRT_EXPORT void PRTAttachSymbIOClient(VSymbIO*, const char*) {}
PRT_EXPORT void PRTDetachSymbIOClients(HWND) {}

// Clears the module file name, writes "3.9" as the version text, and returns TRUE only for
// interface version 16.
PRT_EXPORT BOOL PRTAPIGetModuleParameters(char* moduleFileName, uint32_t moduleFileNameSize, char* versionText,
                                          int versionTextSize, int apiVersion) {
  if (moduleFileName && moduleFileNameSize > 0) moduleFileName[0] = '\0';
  if (versionText && versionTextSize >= 3) std::memcpy(versionText, "3.9", 4);
  // Any other requested version gets FALSE, so a caller asking for a newer interface is refused.
  return apiVersion == 16;
}

}  // extern "C"
