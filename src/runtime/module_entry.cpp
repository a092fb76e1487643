// Load-time initialisation of the module: runs when the host loads
// prtapi.so, before any exported function is called.
#include "platform/sys/module.h"
#include "prt/prtapi.h"
#include "runtime/module_state.h"
#include "support/error_report.h"

namespace {

__attribute__((constructor)) void InitialiseOnLoad() {
  prt::RecordMainThread();
  prt::InitialiseModule(prtwin::GetModuleFromAddress(reinterpret_cast<const void*>(&PRTMainInit)));
}

__attribute__((destructor)) void ReleaseOnUnload() { prt::ReleaseModule(); }

}  // namespace
