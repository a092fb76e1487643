/*
 * Prepares a described call for IDispatch::Invoke. SpecialTypesOf picks a handler for each
 * VT_USERDEFINED parameter. The constructor builds mArguments in reverse order, last parameter
 * first. SetParameter maps 1-based numbers onto that reversed vector, and Arguments copies out the
 * VARIANTs.
 */
#include "activex/ocx_prepared_call.h"

#include <algorithm>

#include "activex/ocx_value_conversion.h"

std::vector<std::unique_ptr<VSpecialOLEType_>> SpecialTypesOf(const std::vector<VARTYPE>& types,
                                                              const VDispInterfaceInfo* info, DISPID id,
                                                              INVOKEKIND kind) {
  // Every slot starts null, so a null `info` gives all-null handlers and the indices still line up
  // with `types`.
  std::vector<std::unique_ptr<VSpecialOLEType_>> handlers(types.size());
  for (size_t i = 0; info && i < types.size(); ++i)
    if (types[i] == VT_USERDEFINED) handlers[i] = info->SpecialType(id, kind, static_cast<int>(i));
  return handlers;
}

VOCXPreparedCall::VOCXPreparedCall(const VOCXCallDescription& call, const VDispInterfaceInfo* info, DISPID id,
                                   INVOKEKIND kind)
    : mTypes(call.mParameterTypes), mSpecialTypes(SpecialTypesOf(call.mParameterTypes, info, id, kind)) {
  // Types or values beyond the shorter list are dropped, so every vector has the same length.
  const size_t count = std::min(call.mParameterTypes.size(), call.mParameterValues.size());
  mTypes.resize(count);
  mSpecialTypes.resize(count);
  // Counting down pushes the last parameter first; with three values, value 2 lands at index 0.
  for (size_t i = count; i-- > 0;) {
    const VVariantWrapper& described = call.mParameterValues[i];
    // A user-defined value is described as text; its handler makes the control's type of it.
    mArguments.push_back(mSpecialTypes[i] ? mSpecialTypes[i]->FromText(described.ToText()) : described);
  }
}

bool VOCXPreparedCall::SetParameter(int number, const VSymbValue& value, int valueType) {
  if (number < 1 || number > static_cast<int>(mArguments.size())) return false;
  const size_t parameter = static_cast<size_t>(number - 1);
  // Parameter 1 of three sits at slot 2, the reversed index.
  mArguments[mArguments.size() - 1 - parameter] =
      VariantFromValue(value, valueType, mTypes[parameter], mSpecialTypes[parameter].get());
  return true;
}

std::vector<VARIANT> VOCXPreparedCall::Arguments() const {
  std::vector<VARIANT> arguments;
  arguments.reserve(mArguments.size());
  for (const VVariantWrapper& argument : mArguments) arguments.push_back(argument.Variant());
  return arguments;
}
