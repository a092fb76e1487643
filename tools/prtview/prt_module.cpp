/*
 * Opens the panel runtime module with dlopen and binds each exported entry point by name into the
 * public function pointers. It then asks the module for its file name and version, and refuses one
 * that does not speak interface version 17. Construction either finishes with every pointer set
 * and the version checked, or throws Error naming the path. The dlopen handle is not kept, so
 * nothing here unloads the module. DefaultPath looks for the module beside the shared library that
 * provides CreateWindowExA.
 */
#include "prt_module.h"

#include <dlfcn.h>

#include <filesystem>

#include "error.h"
#include "prtwin/module.h"
#include "prtwin/winuser.h"

namespace prtview {
namespace {

constexpr int kApiVersion = 17;
constexpr uint32_t kModuleFileNameSize = 4096;
constexpr int kVersionTextSize = 32;

template <typename Function>
void Resolve(void* handle, Function& function, const char* name, const std::string& path) {
  // dlsym gives null for a name the module does not export, and that null is turned into an Error
  // naming the missing function.
  function = reinterpret_cast<Function>(dlsym(handle, name));
  if (!function) throw Error(path + ": not a panel runtime module (it does not export " + name + ")");
}

}  // namespace

PrtModule::PrtModule(const std::string& path) : mPath(path) {
  std::error_code ignored;
  // The check runs before dlopen, so a missing or non-regular path gets a plain message. The
  // error_code overload keeps filesystem errors from throwing here.
  if (!std::filesystem::is_regular_file(path, ignored)) throw Error(path + ": no such module");
  // RTLD_NOW resolves all of the module's undefined symbols at load time, so a missing dependency
  // fails here rather than at a later call. RTLD_LOCAL keeps its symbols out of the global
  // namespace.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* reason = dlerror();
    throw Error(path + ": cannot load the module (" + (reason ? reason : "unknown reason") + ")");
  }
  ResolveFunctions(handle);
  CheckVersion();
}

std::string PrtModule::DefaultPath() {
  char platformLibrary[kModuleFileNameSize] = {};
  // The address of CreateWindowExA identifies the library that provides it, and that library's
  // file name gives the directory to look in.
  const HMODULE platform = prtwin::GetModuleFromAddress(reinterpret_cast<const void*>(&CreateWindowExA));
  const DWORD length = platform ? GetModuleFileNameA(platform, platformLibrary, sizeof platformLibrary) : 0;
  // A length of 0 means the lookup failed, and a length that fills the buffer means the name may
  // be cut off. Both cases fall back to the bare file name.
  if (length == 0 || length >= sizeof platformLibrary) return "prtapi.so";
  return (std::filesystem::path(platformLibrary).parent_path() / "prtapi.so").string();
}

void PrtModule::ResolveFunctions(void* handle) {
  // The first export that is missing throws, so the error names only that one.
  Resolve(handle, MainInit, "PRTMainInit", mPath);
  Resolve(handle, Close, "PRTClose", mPath);
  Resolve(handle, LoadPanel, "PRTLoadPanel", mPath);
  Resolve(handle, UnLoadPanel, "PRTUnLoadPanel", mPath);
  Resolve(handle, DeepOpenPanel, "PRTDeepOpenPanel", mPath);
  Resolve(handle, ForceUpdateAllWindows, "PRTForceUpdateAllWindows", mPath);
  Resolve(handle, EnableControl, "PRTEnableControl", mPath);
  Resolve(handle, SetAddressableControlValue, "PRTSetAddressableControlValue", mPath);
  Resolve(handle, GetWindowPlacement, "PRTGetWindowPlacement", mPath);
  Resolve(handle, GetPanelFiles, "PRTGetPanelFiles", mPath);
  Resolve(handle, GetModuleParameters, "PRTAPIGetModuleParameters", mPath);
  Resolve(handle, RegisterPanelControlInterface, "PRTRegisterPanelControlInterface", mPath);
  Resolve(handle, UnregisterPanelControlInterface, "PRTUnregisterPanelControlInterface", mPath);
  Resolve(handle, AttachSymbIOClient, "PRTAttachSymbIOClient", mPath);
  Resolve(handle, DetachSymbIOClients, "PRTDetachSymbIOClients", mPath);
}

void PrtModule::CheckVersion() {
  std::string fileName(kModuleFileNameSize, '\0');
  char versionText[kVersionTextSize] = {};
  // The module writes at most the sizes given, each with its terminating zero.
  const BOOL matches =
      GetModuleParameters(fileName.data(), kModuleFileNameSize - 1, versionText, kVersionTextSize - 1, kApiVersion);
  // The name is cut at its first zero, or kept whole when there is none. For example, a
  // 20-character name leaves a 20-character string rather than 4096 characters.
  fileName.resize(fileName.find('\0') == std::string::npos ? fileName.size() : fileName.find('\0'));
  mModuleFileName = fileName;
  // The version text is stored before the check so that the error below can quote what the module
  // answered.
  mVersionText = versionText;
  if (!matches)
    throw Error(mPath + ": the module does not speak interface version " + std::to_string(kApiVersion) +
                " (its version is \"" + mVersionText + "\")");
}

}  // namespace prtview
