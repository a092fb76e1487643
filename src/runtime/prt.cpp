// The functions the host calls, and the module-wide state they create and
// destroy. The work is done by the panel list; these are its checked entry
// points.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "activex/occ_manager.h"
#include "activex/ocx_manager.h"
#include "activex/ocx_storage_manager.h"
#include "prt/prtapi.h"
#include "prtwin/module.h"
#include "runtime/module_state.h"
#include "runtime/panel.h"
#include "runtime/panel_list.h"
#include "support/error_report.h"

namespace {

constexpr const char* kSourceUnit = "prt";

// The control-container manager the framework makes containers and sites with.
std::unique_ptr<VOccManager>& OccManager() {
  // The manager is created once and kept across PRTMainInit calls until PRTClose resets it.
  static std::unique_ptr<VOccManager> manager;
  return manager;
}

}  // namespace

// The module-wide state of the host interface.
VPRTClientControl* prtClientControl = nullptr;
VPanelControlInterface* gPanelControlInterface = nullptr;
unsigned char gPanelControlInterfaceRegistered = 0;
VPRTPanelList* plist = nullptr;

int PRTMainInit(VPRTClientControl* clientControl) {
  PRT_ASSERT_UI_THREAD();
  prtClientControl = clientControl;
  PRT_ASSERT(prtClientControl);
  if (!OccManager()) OccManager() = std::make_unique<VOccManager>();
  AfxEnableControlContainer(OccManager().get());
  // A repeated init replaces the panel list and deletes the panels it held.
  delete plist;
  // The list is allocated without throwing, so plist may stay null; the entry points that check
  // plist then do nothing, while init still returns 1.
  plist = new (std::nothrow) VPRTPanelList(prt::ResourceModule());
  return 1;
}

void PRTClose() {
  PRT_ASSERT_UI_THREAD();
  // The panels go first, while the control-container manager is still enabled; the control and
  // storage singletons are destroyed last.
  delete plist;
  plist = nullptr;
  AfxEnableControlContainer(nullptr);
  OccManager().reset();
  VOCXManager::DestroyInstance();
  VOCXStorageManager::DestroyInstance();
}

HWND PRTLoadPanel(const char* fileName, HWND parent, WINDOWPLACEMENT* placement) {
  PRT_ASSERT_UI_THREAD();
  if (!plist) return nullptr;
  return plist->Load(fileName, parent, placement);
}

void PRTUnLoadPanel(const char* fileName, HWND hWndPanel) {
  PRT_ASSERT_UI_THREAD();
  if (plist) plist->Unload(fileName, hWndPanel);
}

int PRTDeepOpenPanel(const std::string& fileName, HWND hWndPanel) {
  PRT_ASSERT_UI_THREAD();
  PRT_ASSERT(gPanelControlInterface != NULL);
  if (!gPanelControlInterface) return 0;
  // The host opens the panel first. Only if that succeeds is a kOpenPanels command without items
  // sent to the matching panel's own elements, and not through the list, so ExecuteOpenCommand
  // does not run. Returns 1 even when no loaded panel matches.
  if (!gPanelControlInterface->OpenPanel(fileName)) return 0;
  const VPanelCommand command{kOpenPanels, nullptr};
  if (plist) {
    if (VPanel* panel = plist->Find(fileName.c_str(), hWndPanel)) {
      PRT_ASSERT(panel->mElist != NULL);
      panel->mElist->BroadcastCommand(command);
    }
  }
  return 1;
}

void PRTForceUpdateAllWindows() {
  PRT_ASSERT_UI_THREAD();
  PRT_ASSERT(plist);
  plist->ForceUpdate();
}

BOOL PRTEnableControl(const char* panelTitle, const char* controlName, BOOL enable, HWND hWndPanel) {
  PRT_ASSERT_UI_THREAD();
  PRT_ASSERT(plist);
  // An empty title addresses every panel that has a title.
  if (panelTitle && !*panelTitle) panelTitle = nullptr;
  return plist->EnableControl(panelTitle, controlName, enable != FALSE, hWndPanel);
}

int PRTSetAddressableControlValue(const char* panelTitle, const char* controlName, const char* value,
                                  HWND hWndPanel) {
  PRT_ASSERT_UI_THREAD();
  PRT_ASSERT(plist);
  // Unlike in PRTEnableControl, an empty title is passed on as it is and matches no titled panel.
  return plist->SetAddressableControlValue(panelTitle, controlName, value, hWndPanel);
}

int PRTGetWindowPlacement(const char* fileName, WINDOWPLACEMENT* placement, HWND hWndPanel) {
  PRT_ASSERT_UI_THREAD();
  // Returns 0 when no panel list exists.
  return plist ? plist->GetWindowPlacement(fileName, placement, hWndPanel) : 0;
}

int PRTGetPanelFiles(const std::string& fileName, std::set<std::string>& files, bool panelsOnly) {
  PRT_ASSERT_UI_THREAD();
  return CollectPanelFiles(fileName, files, panelsOnly);
}

BOOL PRTAPIGetModuleParameters(char* moduleFileName, uint32_t moduleFileNameSize, char* versionText,
                               int versionTextSize, int apiVersion) {
  PRT_ASSERT_UI_THREAD();
  // The module file name is written only when a buffer with a nonzero size is given.
  if (moduleFileName && moduleFileNameSize > 0)
    GetModuleFileNameA(prt::ModuleInstance(), moduleFileName, moduleFileNameSize);
  if (versionText) {
    const size_t count =
        versionTextSize < 1 ? 0 : std::min<size_t>(size_t(versionTextSize), std::strlen(PRTAPI_VERSION_TEXT));
    std::memcpy(versionText, PRTAPI_VERSION_TEXT, count);
    versionText[count] = '\0';
  }
  // Returns TRUE only when the caller's interface version equals this module's; the outputs are
  // filled in either way.
  return apiVersion == PRTAPI_INTERFACE_VERSION ? TRUE : FALSE;
}

VPanelControlInterface* PRTRegisterPanelControlInterface(VPanelControlInterface* apci) {
  PRT_ASSERT_UI_THREAD();
  // The flag and the pointer are set together; a null interface still counts as registered.
  gPanelControlInterfaceRegistered = 1;
  gPanelControlInterface = apci;
  return apci;
}

int PRTUnregisterPanelControlInterface(VPanelControlInterface* apci) {
  PRT_ASSERT_UI_THREAD();
  PRT_ASSERT(apci == gPanelControlInterface);
  gPanelControlInterface = nullptr;
  gPanelControlInterfaceRegistered = 0;
  // Always returns 0.
  return 0;
}

void PRTAttachSymbIOClient(VSymbIO* symbIO, const char* symbolName) {
  PRT_ASSERT_UI_THREAD();
  if (plist) plist->AttachSymbIO(symbIO, symbolName);
}

void PRTDetachSymbIOClients(HWND hWndPanel) {
  PRT_ASSERT_UI_THREAD();
  PRT_ASSERT(hWndPanel);
  PRT_ASSERT(plist);
  plist->DetachSymbIOClients(hWndPanel);
}
