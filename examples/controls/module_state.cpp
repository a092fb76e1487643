/*
 * Gets this library's own module handle from the address of one of its functions.
 */
#include "module_state.h"

namespace sample {

HINSTANCE ModuleInstance() { return prtwin::GetModuleFromAddress(reinterpret_cast<const void*>(&ModuleInstance)); }

}  // namespace sample
