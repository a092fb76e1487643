// The call behind ITypeInfo::Invoke: finds the member the type information
// describes, converts the dispatch arguments to its parameter types, and
// calls the function in the object's vtable (through libffi, which knows the
// platform's calling convention).
#pragma once

#include "prtwin/com/type_info.h"

namespace prtwin::com {

// `info` describes the vtable of `instance` (TKIND_INTERFACE, laid out).
// Results as IDispatch::Invoke gives them: DISP_E_MEMBERNOTFOUND,
// DISP_E_BADPARAMCOUNT, DISP_E_PARAMNOTFOUND and conversion failures (with
// *argumentError set to the argument's index in rgvarg), or the HRESULT of
// the function itself.
HRESULT InvokeThroughVtable(ITypeInfo& info, void* instance, MEMBERID member, WORD flags, DISPPARAMS* params,
                            VARIANT* result, EXCEPINFO* exception, UINT* argumentError);

// A parameter's type with user-defined types resolved: aliases to what they
// name, enumerations to VT_I4, interfaces to VT_UNKNOWN or VT_DISPATCH (the
// pointer to an interface counts as the value). `references` counts the
// pointers left; false for what cannot be passed (records, arrays).
bool ResolveParameterType(ITypeInfo& info, const TYPEDESC& type, VARTYPE& base, int& references);

}  // namespace prtwin::com
