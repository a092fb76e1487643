/*
 * Keeps the module's instance handle and its resource module object, which InitialiseModule sets
 * and the two accessors read back.
 */
#include "runtime/module_state.h"

#include <memory>

namespace prt {
namespace {

HINSTANCE gModuleInstance = nullptr;
std::unique_ptr<TModule> gResourceModule;

}  // namespace

void InitialiseModule(HINSTANCE instance) {
  gModuleInstance = instance;
  gResourceModule = std::make_unique<TModule>(nullptr, instance);
}

HINSTANCE ModuleInstance() { return gModuleInstance; }
TModule* ResourceModule() { return gResourceModule.get(); }

}  // namespace prt
