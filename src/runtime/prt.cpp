// The functions the host calls, and the module-wide state they create and
// destroy. The work is done by the panel list; these are its checked entry
// points.
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/sys/module.h"
#include "prt/prtapi.h"
#include "runtime/module_state.h"
#include "runtime/panel_list.h"
#include "support/error_report.h"

namespace {

constexpr const char* kSourceUnit = "prt";

}  // namespace

// The module-wide state of the host interface.
VPRTClientControl* prtClientControl = nullptr;
VPanelControlInterface* gPanelControlInterface = nullptr;
unsigned char gPanelControlInterfaceRegistered = 0;
VPRTPanelList* plist = nullptr;

int PRTMainInit(VPRTClientControl* clientControl) {
  prtClientControl = clientControl;
  PRT_ASSERT(prtClientControl);
  delete plist;
  plist = new (std::nothrow) VPRTPanelList(prt::ResourceModule());
  return 1;
}

void PRTClose() {
  delete plist;
  plist = nullptr;
}

HWND PRTLoadPanel(const char* fileName, HWND parent, WINDOWPLACEMENT* placement) {
  if (!plist) return nullptr;
  return plist->Load(fileName, parent, placement);
}

void PRTUnLoadPanel(const char*, HWND) {
  if (!plist) return;
  // No panel can be loaded yet, so there is none to unload.
}

int PRTDeepOpenPanel(const std::string& fileName, HWND) {
  PRT_ASSERT(gPanelControlInterface != NULL);
  if (!gPanelControlInterface) return 0;
  if (!gPanelControlInterface->OpenPanel(fileName)) return 0;
  // The opened panel's control buttons follow the open command once panels
  // can be loaded; with none loaded there is nobody to tell.
  return 1;
}

void PRTForceUpdateAllWindows() { PRT_ASSERT(plist); }

BOOL PRTEnableControl(const char*, const char*, BOOL, HWND) {
  PRT_ASSERT(plist);
  return plist->IsEmpty() ? FALSE : TRUE;
}

int PRTSetAddressableControlValue(const char*, const char*, int, HWND) {
  PRT_ASSERT(plist);
  return plist->IsEmpty() ? 0 : 1;
}

int PRTGetWindowPlacement(const char*, WINDOWPLACEMENT*, HWND) {
  if (!plist) return 0;
  return 0;  // no panel loaded, none found
}

int PRTGetPanelFiles(const std::string&, std::set<std::string>&, bool) { return 0; }

BOOL PRTAPIGetModuleParameters(char* moduleFileName, uint32_t moduleFileNameSize, char* versionText,
                               int versionTextSize, int apiVersion) {
  if (moduleFileName && moduleFileNameSize > 0)
    GetModuleFileNameA(prt::ModuleInstance(), moduleFileName, moduleFileNameSize);
  if (versionText) {
    const size_t count = versionTextSize < 1 ? 0 : std::min<size_t>(size_t(versionTextSize), std::strlen(PRTAPI_VERSION_TEXT));
    std::memcpy(versionText, PRTAPI_VERSION_TEXT, count);
    versionText[count] = '\0';
  }
  return apiVersion == PRTAPI_INTERFACE_VERSION ? TRUE : FALSE;
}

VPanelControlInterface* PRTRegisterPanelControlInterface(VPanelControlInterface* apci) {
  gPanelControlInterfaceRegistered = 1;
  gPanelControlInterface = apci;
  return apci;
}

int PRTUnregisterPanelControlInterface(VPanelControlInterface* apci) {
  PRT_ASSERT(apci == gPanelControlInterface);
  gPanelControlInterface = nullptr;
  gPanelControlInterfaceRegistered = 0;
  return 0;
}

void PRTAttachSymbIOClient(VSymbIO*, const char*) {
  if (!plist) return;
  // Without loaded panels there are no clients to attach.
}

void PRTDetachSymbIOClients(HWND hWndPanel) {
  PRT_ASSERT(hWndPanel);
  PRT_ASSERT(plist);
}
