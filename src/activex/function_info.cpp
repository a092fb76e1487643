/*
 * Turns a function or variable description of a type information into VFunctionInfo records. Names
 * come through NamesOf and types through DescribeType. In FromFunction an [out, retval] parameter
 * becomes the result. Otherwise the declared return type becomes the result when it is neither
 * HRESULT nor void and no [out, retval] parameter was found. FromVariable builds a property get
 * and, for a writable variable, a property put.
 */
#include "activex/function_info.h"

#include "prtwin/com/text_conversion.h"

namespace {

// Member names: the first is the member's, the rest its parameters'.
std::vector<std::string> NamesOf(ITypeInfo& info, MEMBERID member, size_t count) {
  // There is room for the member's name plus `count` parameter names. `found` can be smaller, and
  // each returned name is freed after it is converted. A failed call gives an empty list.
  std::vector<BSTR> names(count + 1, nullptr);
  UINT found = 0;
  std::vector<std::string> result;
  if (FAILED(info.GetNames(member, names.data(), static_cast<UINT>(names.size()), &found))) return result;
  for (UINT i = 0; i < found; ++i) {
    result.push_back(prtwin::AnsiFromBstr(names[i]));
    SysFreeString(names[i]);
  }
  return result;
}

std::string UnnamedParameter(const std::string& function, INVOKEKIND kind) {
  // A property get "Value" whose parameters have no names gets "Value_Get". A method's unnamed
  // parameters get an empty name.
  if (kind == INVOKE_PROPERTYGET) return function + "_Get";
  if (kind == INVOKE_PROPERTYPUT || kind == INVOKE_PROPERTYPUTREF) return function + "_Set";
  return {};
}

bool IsResult(const ELEMDESC& parameter) { return (parameter.paramdesc.wParamFlags & PARAMFLAG_FRETVAL) != 0; }

}  // namespace

VParameterInfo DescribeType(const TYPEDESC& type) {
  VParameterInfo described;
  const TYPEDESC* target = &type;
  // One pointer level is removed, and any further levels collapse. For example, VT_PTR to VT_PTR
  // to VT_I4 gives VT_BYREF|VT_I4, while VT_PTR to VT_USERDEFINED gives VT_USERDEFINED and its
  // reference.
  if (target->vt == VT_PTR && target->lptdesc) {
    target = target->lptdesc;
    // A pointer to a user-defined type is the interface (or alias) itself.
    while (target->vt == VT_PTR && target->lptdesc) target = target->lptdesc;
    if (target->vt != VT_USERDEFINED) {
      described.mType = static_cast<VARTYPE>(VT_BYREF | target->vt);
      return described;
    }
  }
  described.mType = target->vt;
  if (target->vt == VT_USERDEFINED) described.mReference = target->hreftype;
  return described;
}

VFunctionInfo VFunctionInfo::FromFunction(ITypeInfo& info, const FUNCDESC& function) {
  VFunctionInfo member;
  member.mDispatchId = function.memid;
  member.mInvokeKind = function.invkind;
  // A negative parameter count is treated as 0.
  const size_t count = function.cParams > 0 ? static_cast<size_t>(function.cParams) : 0;
  const std::vector<std::string> names = NamesOf(info, function.memid, count);
  member.mName = names.empty() ? std::string() : names[0];
  for (size_t i = 0; i < count; ++i) {
    const ELEMDESC& parameter = function.lprgelemdescParam[i];
    if (IsResult(parameter)) {
      // [out, retval] T*: the result is T.
      const TYPEDESC& pointed = parameter.tdesc.vt == VT_PTR && parameter.tdesc.lptdesc ? *parameter.tdesc.lptdesc
                                                                                      : parameter.tdesc;
      member.mResult = DescribeType(pointed);
      // names[0] is the member's own name, so parameter i is named by names[i + 1].
      member.mResult.mName = i + 1 < names.size() ? names[i + 1] : UnnamedParameter(member.mName, member.mInvokeKind);
      continue;
    }
    VParameterInfo described = DescribeType(parameter.tdesc);
    described.mName = i + 1 < names.size() ? names[i + 1] : UnnamedParameter(member.mName, member.mInvokeKind);
    member.mParameters.push_back(std::move(described));
  }
  const VARTYPE returned = function.elemdescFunc.tdesc.vt;
  // This covers members declared to return a value directly, such as a method returning long,
  // which have no [out, retval] parameter.
  if (returned != VT_HRESULT && returned != VT_VOID && member.mResult.mType == VT_EMPTY)
    member.mResult = DescribeType(function.elemdescFunc.tdesc);
  return member;
}

std::vector<VFunctionInfo> VFunctionInfo::FromVariable(ITypeInfo& info, const VARDESC& variable) {
  // A count of 0 asks only for the variable's own name.
  const std::vector<std::string> names = NamesOf(info, variable.memid, 0);
  const std::string name = names.empty() ? std::string() : names[0];
  VParameterInfo value = DescribeType(variable.elemdescVar.tdesc);

  std::vector<VFunctionInfo> members(1);
  VFunctionInfo& get = members[0];
  get.mName = name;
  get.mDispatchId = variable.memid;
  get.mInvokeKind = INVOKE_PROPERTYGET;
  get.mResult = value;
  get.mResult.mName = name + "__GetProperty";
  if (variable.wVarFlags & VARFLAG_FREADONLY) return members;

  // The put is copied from the get, so it keeps the same name and dispatch id. It takes the value
  // as its one parameter and has no result.
  VFunctionInfo put = get;
  put.mInvokeKind = INVOKE_PROPERTYPUT;
  put.mResult = VParameterInfo{};
  value.mName = name + "__SetProperty";
  put.mParameters.push_back(value);
  members.push_back(std::move(put));
  return members;
}
