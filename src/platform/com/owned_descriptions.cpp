/*
 * Deep-copies type-information records so that each copy owns everything it points to. Each Owned
 * wrapper first copies its record by value and clears the pointers it does not carry over. It then
 * asks its DescriptionStorage to rebuild the pointed-to parts: type chains, parameter defaults and
 * constant values. The storage keeps those parts in deques, and appending to a deque never moves
 * existing elements, so the pointers placed in a record stay valid for as long as the storage
 * lives. When Assign returns false, the record may be left partly filled.
 */
#include "platform/com/owned_descriptions.h"

namespace prtwin::com {

namespace {

// Pointer chains deeper than this are no type anyone declares.
constexpr int kMaxTypeDepth = 16;

bool IsDescribableBase(VARTYPE type) {
  switch (type) {
    case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_CY: case VT_DATE: case VT_BSTR:
    case VT_DISPATCH: case VT_ERROR: case VT_BOOL: case VT_VARIANT: case VT_UNKNOWN: case VT_DECIMAL:
    case VT_I1: case VT_UI1: case VT_UI2: case VT_UI4: case VT_I8: case VT_UI8: case VT_INT: case VT_UINT:
    case VT_VOID: case VT_HRESULT: case VT_LPSTR: case VT_LPWSTR: case VT_USERDEFINED: case VT_EMPTY:
    case VT_NULL: case VT_INT_PTR: case VT_UINT_PTR:
      return true;
    default:
      return false;
  }
}

}  // namespace

DescriptionStorage::~DescriptionStorage() {
  // Every stored VARIANT was passed through VariantInit before anything was copied into it, so
  // clearing it is defined even when the copy failed.
  for (PARAMDESCEX& value : mDefaults) VariantClear(&value.varDefaultValue);
  for (VARIANT& value : mValues) VariantClear(&value);
}

bool DescriptionStorage::CopyTypeDesc(const TYPEDESC& source, TYPEDESC& target) {
  const TYPEDESC* from = &source;
  TYPEDESC* to = &target;
  // Walks the source chain and the new chain in step, giving each VT_PTR or VT_SAFEARRAY link a
  // fresh node. For example, a pointer to a pointer to VT_I4 adds two nodes and finishes on the
  // third pass.
  for (int depth = 0; depth < kMaxTypeDepth; ++depth) {
    to->vt = from->vt;
    if (from->vt == VT_PTR || from->vt == VT_SAFEARRAY) {
      if (from->lptdesc == nullptr) return false;
      to->lptdesc = &mTypeNodes.emplace_back();
      to = to->lptdesc;
      from = from->lptdesc;
      continue;
    }
    if (from->vt == VT_USERDEFINED) {
      to->hreftype = from->hreftype;
    } else {
      to->lptdesc = nullptr;
    }
    // A leaf outside the IsDescribableBase list, such as VT_CARRAY, makes the copy fail even
    // though the node has already been written.
    return IsDescribableBase(from->vt);
  }
  return false;
}

bool DescriptionStorage::CopyElemDesc(const ELEMDESC& source, ELEMDESC& target, bool isParameter) {
  // Zeroing first clears the union member, idldesc or paramdesc, that the branch below does not
  // fill.
  target = ELEMDESC{};
  if (!CopyTypeDesc(source.tdesc, target.tdesc)) return false;
  if (!isParameter) {
    target.idldesc.wIDLFlags = source.idldesc.wIDLFlags;
    return true;
  }
  target.paramdesc.wParamFlags = source.paramdesc.wParamFlags;
  // Without PARAMFLAG_FHASDEFAULT, pparamdescex stays null from the zeroing above.
  if ((source.paramdesc.wParamFlags & PARAMFLAG_FHASDEFAULT) == 0) return true;
  if (source.paramdesc.pparamdescex == nullptr) return false;
  PARAMDESCEX& copy = mDefaults.emplace_back();
  copy.cBytes = sizeof(PARAMDESCEX);
  VariantInit(&copy.varDefaultValue);
  // The record points at the default before VariantCopy runs, so a failed copy still leaves it
  // pointing at an initialised, empty value.
  target.paramdesc.pparamdescex = &copy;
  return SUCCEEDED(VariantCopy(&copy.varDefaultValue, &source.paramdesc.pparamdescex->varDefaultValue));
}

VARIANT* DescriptionStorage::CopyValue(const VARIANT& source) {
  VARIANT& copy = mValues.emplace_back();
  VariantInit(&copy);
  return SUCCEEDED(VariantCopy(&copy, &source)) ? &copy : nullptr;
}

bool OwnedFuncDesc::Assign(const FUNCDESC& source) {
  if (source.cParams < 0 || (source.cParams > 0 && source.lprgelemdescParam == nullptr)) return false;
  mDesc = source;
  // Scode lists are not copied, so the copy reports none.
  mDesc.lprgscode = nullptr;
  mDesc.cScodes = 0;
  mDesc.lprgelemdescParam = nullptr;
  // The vector is sized before any element address is taken. The record points into it only when
  // there is at least one parameter, so zero parameters leave a null array.
  mParameters.resize(static_cast<size_t>(source.cParams));
  for (SHORT i = 0; i < source.cParams; ++i)
    if (!mStorage.CopyElemDesc(source.lprgelemdescParam[i], mParameters[static_cast<size_t>(i)], true)) return false;
  if (source.cParams > 0) mDesc.lprgelemdescParam = mParameters.data();
  return mStorage.CopyElemDesc(source.elemdescFunc, mDesc.elemdescFunc, false);
}

bool OwnedVarDesc::Assign(const VARDESC& source) {
  mDesc = source;
  mDesc.lpstrSchema = nullptr;
  // Only a VAR_CONST carries lpvarValue. For other kinds, the by-value copy above keeps the oInst
  // member that shares its union.
  if (source.varkind == VAR_CONST) {
    if (source.lpvarValue == nullptr) return false;
    mDesc.lpvarValue = mStorage.CopyValue(*source.lpvarValue);
    if (mDesc.lpvarValue == nullptr) return false;
  }
  return mStorage.CopyElemDesc(source.elemdescVar, mDesc.elemdescVar, false);
}

bool OwnedTypeAttr::Assign(const TYPEATTR& source) {
  mAttr = source;
  mAttr.lpstrSchema = nullptr;
  // Only an alias has a type chain to copy. For every other kind, tdescAlias is zeroed.
  if (source.typekind != TKIND_ALIAS) {
    mAttr.tdescAlias = TYPEDESC{};
    return true;
  }
  return mStorage.CopyTypeDesc(source.tdescAlias, mAttr.tdescAlias);
}

}  // namespace prtwin::com
