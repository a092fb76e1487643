// A described call made ready for IDispatch::Invoke once the control
// exists: its arguments, built from the described values, in the reverse
// order Invoke takes them, and the handlers of its parameters and result
// whose described type is VT_USERDEFINED.
#pragma once

#include <memory>
#include <vector>

#include "activex/disp_interface_info.h"
#include "activex/ocx_data.h"
#include "prt/symbol_value.h"

// The handler of each described type that is VT_USERDEFINED (null for the
// others and where the control's type has none), first parameter first.
std::vector<std::unique_ptr<VSpecialOLEType_>> SpecialTypesOf(const std::vector<VARTYPE>& types,
                                                              const VDispInterfaceInfo* info, DISPID id,
                                                              INVOKEKIND kind);

class VOCXPreparedCall {
 public:
  VOCXPreparedCall() = default;
  // `info`, `id` and `kind` name the control's member the call goes to.
  VOCXPreparedCall(const VOCXCallDescription& call, const VDispInterfaceInfo* info, DISPID id, INVOKEKIND kind);

  UINT Count() const { return static_cast<UINT>(mArguments.size()); }
  // Puts `value` (of the bound `valueType`) in parameter `number` (1-based)
  // as that parameter's type; false when the call has no such parameter.
  bool SetParameter(int number, const VSymbValue& value, int valueType);
  // The arguments for one call, last parameter first; they point into this
  // object, so they are valid while it stays unchanged.
  std::vector<VARIANT> Arguments() const;

 private:
  std::vector<VARTYPE> mTypes;
  std::vector<std::unique_ptr<VSpecialOLEType_>> mSpecialTypes;
  std::vector<VVariantWrapper> mArguments;  // last parameter first
};
