/*
 * Build empties and refills two maps from one type information. The first maps member names,
 * compared without case, to dispatch ids. The second maps each dispatch id to four slots, one per
 * kind of call. Lookup turns a name into an id, and Find, the Is… queries and SpecialType read the
 * slots. The type information is kept so that VT_USERDEFINED types can be resolved after Build
 * returns.
 */
#include "activex/disp_interface_info.h"

#include "platform/sys/ascii_case.h"
#include "prtwin/com/type_info_records.h"
#include "support/trace.h"

namespace {

// INVOKE_FUNC and any other kind share slot 0. A method and a property get with the same id
// therefore land in different slots.
size_t SlotOf(INVOKEKIND kind) {
  switch (kind) {
    case INVOKE_PROPERTYGET: return 1;
    case INVOKE_PROPERTYPUT: return 2;
    case INVOKE_PROPERTYPUTREF: return 3;
    default: return 0;
  }
}

}  // namespace

bool VDispInterfaceInfo::CaseBlindLess::operator()(const std::string& a, const std::string& b) const {
  return prtwin::LessIgnoreCase(a, b);
}

bool VDispInterfaceInfo::Build(ITypeInfo* typeInfo) {
  mTypeInfo = prtwin::ComPtr<ITypeInfo>(typeInfo);
  // Clearing both maps makes a second Build replace the members of an earlier one instead of
  // merging with them.
  mIds.clear();
  mMembers.clear();
  const prtwin::TypeAttrRecord attributes = prtwin::GetTypeAttrRecord(typeInfo);
  if (!attributes) {
    prt::Trace("ERROR getting TYPEATTR structure\n");
    return false;
  }
  for (UINT i = 0; i < attributes->cFuncs; ++i) {
    const prtwin::FuncDescRecord function = prtwin::GetFuncDescRecord(typeInfo, i);
    // Restricted members (the IUnknown and IDispatch ones) are not for callers.
    if (function && (function->wFuncFlags & FUNCFLAG_FRESTRICTED) == 0)
      Add(VFunctionInfo::FromFunction(*typeInfo, *function));
  }
  // Each variable adds a property get and, unless it is read-only, a property put under the same
  // id.
  for (UINT i = 0; i < attributes->cVars; ++i) {
    const prtwin::VarDescRecord variable = prtwin::GetVarDescRecord(typeInfo, i);
    if (!variable) continue;
    for (VFunctionInfo& member : VFunctionInfo::FromVariable(*typeInfo, *variable)) Add(std::move(member));
  }
  return true;
}

void VDispInterfaceInfo::Add(VFunctionInfo member) {
  // emplace keeps the first id stored for a name. A property's get and put share both name and id,
  // so the second call changes nothing.
  mIds.emplace(member.mName, member.mDispatchId);
  // A later member with the same id and call kind replaces the earlier one in its slot.
  std::optional<VFunctionInfo>& slot = mMembers[member.mDispatchId][SlotOf(member.mInvokeKind)];
  slot = std::move(member);
}

bool VDispInterfaceInfo::Lookup(const std::string& name, DISPID& id) const {
  const auto found = mIds.find(name);
  if (found == mIds.end()) return false;
  id = found->second;
  return true;
}

const VFunctionInfo* VDispInterfaceInfo::Find(DISPID id, INVOKEKIND kind) const {
  const auto found = mMembers.find(id);
  if (found == mMembers.end()) return nullptr;
  const std::optional<VFunctionInfo>& slot = found->second[SlotOf(kind)];
  return slot ? &*slot : nullptr;
}

std::unique_ptr<VSpecialOLEType_> VDispInterfaceInfo::SpecialType(DISPID id, INVOKEKIND kind, int parameter) const {
  const VFunctionInfo* member = Find(id, kind);
  if (member == nullptr || !mTypeInfo) return nullptr;
  // Index -1 selects the result; an index at or past the parameter count gives null.
  if (parameter >= static_cast<int>(member->mParameters.size())) return nullptr;
  const VParameterInfo& type = parameter < 0 ? member->mResult : member->mParameters[static_cast<size_t>(parameter)];
  if (type.mType != VT_USERDEFINED) return nullptr;
  return ResolveSpecialType(*mTypeInfo.Get(), type.mReference);
}

VARTYPE VDispInterfaceInfo::ResolvedType(const VParameterInfo& type) const {
  // A VT_USERDEFINED type that is not an alias stays VT_USERDEFINED.
  if (type.mType != VT_USERDEFINED || !mTypeInfo) return type.mType;
  const std::unique_ptr<VSpecialOLEType_> special = ResolveSpecialType(*mTypeInfo.Get(), type.mReference);
  const auto* alias = dynamic_cast<const VSpecialOLEType_StdAlias*>(special.get());
  return alias ? alias->BaseType() : type.mType;
}
