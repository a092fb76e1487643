// The functions the panel runtime module (prtapi.so) exports to its host,
// and the pointer types a host uses to look them up with dlsym.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "prt/export.h"
#include "prt/host_interfaces.h"
#include "prt/wintypes.h"

extern "C" {

PRT_EXPORT int PRTMainInit(VPRTClientControl* prtClientControl);
PRT_EXPORT void PRTClose();
PRT_EXPORT HWND PRTLoadPanel(const char* fileName, HWND parent, WINDOWPLACEMENT* placement);
PRT_EXPORT void PRTUnLoadPanel(const char* fileName, HWND hWndPanel);
PRT_EXPORT int PRTDeepOpenPanel(const std::string& fileName, HWND hWndPanel);
PRT_EXPORT void PRTForceUpdateAllWindows();
PRT_EXPORT BOOL PRTEnableControl(const char* panelTitle, const char* controlName, BOOL enable, HWND hWndPanel);
// `value` is the text the addressed controls show (null: an empty text). On
// the 32-bit platform the runtime came from it travelled as an int holding
// the text's address; a pointer does not fit an int here, so it is typed as
// what it is.
PRT_EXPORT int PRTSetAddressableControlValue(const char* panelTitle, const char* controlName, const char* value,
                                             HWND hWndPanel);
PRT_EXPORT int PRTGetWindowPlacement(const char* fileName, WINDOWPLACEMENT* placement, HWND hWndPanel);
PRT_EXPORT int PRTGetPanelFiles(const std::string& fileName, std::set<std::string>& files, bool panelsOnly);
PRT_EXPORT BOOL PRTAPIGetModuleParameters(char* moduleFileName, uint32_t moduleFileNameSize, char* versionText,
                                          int versionTextSize, int apiVersion);
PRT_EXPORT VPanelControlInterface* PRTRegisterPanelControlInterface(VPanelControlInterface* apci);
PRT_EXPORT int PRTUnregisterPanelControlInterface(VPanelControlInterface* apci);
PRT_EXPORT void PRTAttachSymbIOClient(VSymbIO* symbIO, const char* symbolName);
PRT_EXPORT void PRTDetachSymbIOClients(HWND hWndPanel);

}  // extern "C"

typedef decltype(&PRTMainInit) PRTMainInitFn;
typedef decltype(&PRTClose) PRTCloseFn;
typedef decltype(&PRTLoadPanel) PRTLoadPanelFn;
typedef decltype(&PRTUnLoadPanel) PRTUnLoadPanelFn;
typedef decltype(&PRTDeepOpenPanel) PRTDeepOpenPanelFn;
typedef decltype(&PRTForceUpdateAllWindows) PRTForceUpdateAllWindowsFn;
typedef decltype(&PRTEnableControl) PRTEnableControlFn;
typedef decltype(&PRTSetAddressableControlValue) PRTSetAddressableControlValueFn;
typedef decltype(&PRTGetWindowPlacement) PRTGetWindowPlacementFn;
typedef decltype(&PRTGetPanelFiles) PRTGetPanelFilesFn;
typedef decltype(&PRTAPIGetModuleParameters) PRTAPIGetModuleParametersFn;
typedef decltype(&PRTRegisterPanelControlInterface) PRTRegisterPanelControlInterfaceFn;
typedef decltype(&PRTUnregisterPanelControlInterface) PRTUnregisterPanelControlInterfaceFn;
typedef decltype(&PRTAttachSymbIOClient) PRTAttachSymbIOClientFn;
typedef decltype(&PRTDetachSymbIOClients) PRTDetachSymbIOClientsFn;
