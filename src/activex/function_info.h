// VFunctionInfo: one member of a control's dispatch interface as the
// runtime sees it: how it is called, its input parameters and its result.
// A by-reference parameter shows as VT_BYREF plus its type, an interface or
// alias as VT_USERDEFINED with its reference; an [out, retval] parameter is
// the result, not a parameter.
#pragma once

#include <string>
#include <vector>

#include "prtwin/com/type_info.h"

struct VParameterInfo {
  std::string mName;
  VARTYPE mType = VT_EMPTY;
  HREFTYPE mReference = 0;  // VT_USERDEFINED
};

class VFunctionInfo {
 public:
  // From a function description; parameter names come from the type
  // information, or for property functions without them from the function's
  // name and "_Get" or "_Set".
  static VFunctionInfo FromFunction(ITypeInfo& info, const FUNCDESC& function);
  // A property read from a variable: a property get (its value named after
  // the variable and "__GetProperty") and, unless the variable is read-only,
  // a property put with one parameter (named ... "__SetProperty").
  static std::vector<VFunctionInfo> FromVariable(ITypeInfo& info, const VARDESC& variable);

  std::string mName;
  DISPID mDispatchId = DISPID_UNKNOWN;
  INVOKEKIND mInvokeKind = INVOKE_FUNC;
  std::vector<VParameterInfo> mParameters;
  VParameterInfo mResult;  // VT_EMPTY when the member returns nothing
};

// The type a description record would give a TYPEDESC (see above).
VParameterInfo DescribeType(const TYPEDESC& type);
