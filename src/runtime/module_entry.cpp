// Load-time initialisation of the module: runs when the host loads
// prtapi.so, before any exported function is called.
#include "prt/prtapi.h"
#include "prtwin/module.h"
#include "runtime/module_state.h"
#include "support/error_report.h"
#include "support/pathman.h"
#include "support/use_rc.h"

namespace {

__attribute__((constructor)) void InitialiseOnLoad() {
  prt::RecordMainThread();
  const HINSTANCE self = prtwin::GetModuleFromAddress(reinterpret_cast<const void*>(&PRTMainInit));
  prt::InitialiseModule(self);
  char path[prt::MAXPATH + 1] = {};
  GetModuleFileNameA(self, path, sizeof path);
  prt::VStaticLink::Initialise(path, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace
