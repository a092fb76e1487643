// The panel runtime module, loaded by path with dlopen as a host loads it,
// with its fifteen exported functions looked up by name.
#pragma once

#include <string>

#include "prt/prtapi.h"

namespace prtview {

class PrtModule {
 public:
  // Loads the module and checks that it speaks interface version 17; throws
  // Error naming the path when it cannot be loaded, lacks a function or
  // answers another version.
  explicit PrtModule(const std::string& path);
  // The module stays loaded until the process ends: the platform library
  // keeps the window procedures of the classes it registered.
  ~PrtModule() = default;
  PrtModule(const PrtModule&) = delete;
  PrtModule& operator=(const PrtModule&) = delete;

  // prtapi.so beside the platform library this program runs with: the
  // module of the same build, in the build tree as installed.
  static std::string DefaultPath();

  const std::string& Path() const { return mPath; }
  // The module's own file name and version text, as it reported them.
  const std::string& ModuleFileName() const { return mModuleFileName; }
  const std::string& VersionText() const { return mVersionText; }

  PRTMainInitFn MainInit = nullptr;
  PRTCloseFn Close = nullptr;
  PRTLoadPanelFn LoadPanel = nullptr;
  PRTUnLoadPanelFn UnLoadPanel = nullptr;
  PRTDeepOpenPanelFn DeepOpenPanel = nullptr;
  PRTForceUpdateAllWindowsFn ForceUpdateAllWindows = nullptr;
  PRTEnableControlFn EnableControl = nullptr;
  PRTSetAddressableControlValueFn SetAddressableControlValue = nullptr;
  PRTGetWindowPlacementFn GetWindowPlacement = nullptr;
  PRTGetPanelFilesFn GetPanelFiles = nullptr;
  PRTAPIGetModuleParametersFn GetModuleParameters = nullptr;
  PRTRegisterPanelControlInterfaceFn RegisterPanelControlInterface = nullptr;
  PRTUnregisterPanelControlInterfaceFn UnregisterPanelControlInterface = nullptr;
  PRTAttachSymbIOClientFn AttachSymbIOClient = nullptr;
  PRTDetachSymbIOClientsFn DetachSymbIOClients = nullptr;

 private:
  void ResolveFunctions(void* handle);
  void CheckVersion();

  std::string mPath;
  std::string mModuleFileName;
  std::string mVersionText;
};

}  // namespace prtview
