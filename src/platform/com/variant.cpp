/*
 * Implements the basic VARIANT life cycle: initialising, clearing, copying and copying through a
 * reference, plus fixed default locales. A local type check admits plain value types and their
 * by-reference forms, and rejects any other type with DISP_E_BADVARTYPE before anything is
 * changed. Copies are built completely first, and only then is the destination cleared and
 * overwritten. VariantCopyInd reads through the reference into a borrowed temporary and leaves the
 * owning copies to VariantCopy.
 */
#include "prtwin/com/variant.h"

#include "prtwin/com/dispatch.h"

namespace {

// The value types a variant may hold by value here.
bool IsPlainType(VARTYPE type) {
  switch (type) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_ERROR:
    case VT_BOOL:
    case VT_UNKNOWN:
    case VT_DECIMAL:
    case VT_I1:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_I8:
    case VT_UI8:
    case VT_INT:
    case VT_UINT:
      return true;
    default:
      return false;
  }
}

// VT_BYREF|VT_I4 is known, but VT_BYREF|VT_EMPTY is not, and VT_VARIANT is known only with
// VT_BYREF, since IsPlainType leaves it out.
bool IsByReferenceType(VARTYPE type) {
  if ((type & VT_BYREF) == 0) return false;
  const VARTYPE base = type & ~VT_BYREF;
  return base == VT_VARIANT || (IsPlainType(base) && base != VT_EMPTY && base != VT_NULL);
}

bool IsKnownType(VARTYPE type) { return IsPlainType(type) || IsByReferenceType(type); }

}  // namespace

LCID GetUserDefaultLCID() { return 0x0409; }

LCID GetSystemDefaultLCID() { return 0x0409; }

// Only the type and reserved words are reset; the value bits stay, but VT_EMPTY means nothing in
// them is owned.
void VariantInit(VARIANTARG* variant) {
  if (variant == nullptr) return;
  variant->vt = VT_EMPTY;
  variant->wReserved1 = variant->wReserved2 = variant->wReserved3 = 0;
}

HRESULT VariantClear(VARIANTARG* variant) {
  if (variant == nullptr) return E_INVALIDARG;
  if (!IsKnownType(variant->vt)) return DISP_E_BADVARTYPE;
  switch (variant->vt) {
    case VT_BSTR:
      SysFreeString(variant->bstrVal);
      break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
      if (variant->punkVal) variant->punkVal->Release();
      break;
    default:
      break;
  }
  VariantInit(variant);
  return S_OK;
}

HRESULT VariantCopy(VARIANTARG* destination, const VARIANTARG* source) {
  if (destination == nullptr || source == nullptr) return E_INVALIDARG;
  // Without this check, clearing the destination would release an interface the source holds
  // before the copy adds its own reference.
  if (destination == source) return S_OK;
  if (!IsKnownType(source->vt)) return DISP_E_BADVARTYPE;
  VARIANT copy = *source;
  if (source->vt == VT_BSTR && source->bstrVal) {
    copy.bstrVal = SysAllocStringByteLen(reinterpret_cast<LPCSTR>(source->bstrVal), SysStringByteLen(source->bstrVal));
    if (copy.bstrVal == nullptr) return E_OUTOFMEMORY;
  }
  // The destination is cleared only after the string allocation has succeeded, so running out of
  // memory leaves it unchanged.
  const HRESULT cleared = VariantClear(destination);
  if (FAILED(cleared)) {
    if (copy.vt == VT_BSTR) SysFreeString(copy.bstrVal);
    return cleared;
  }
  if ((copy.vt == VT_DISPATCH || copy.vt == VT_UNKNOWN) && copy.punkVal) copy.punkVal->AddRef();
  *destination = copy;
  return S_OK;
}

HRESULT VariantCopyInd(VARIANT* destination, const VARIANTARG* source) {
  if (destination == nullptr || source == nullptr) return E_INVALIDARG;
  if (!IsKnownType(source->vt)) return DISP_E_BADVARTYPE;
  if ((source->vt & VT_BYREF) == 0) return VariantCopy(destination, source);
  if (source->byref == nullptr) return E_INVALIDARG;
  const VARTYPE base = source->vt & ~VT_BYREF;
  if (base == VT_VARIANT) {
    // A variant referring to another by-reference variant is not followed twice.
    if (source->pvarVal->vt & VT_BYREF) return E_INVALIDARG;
    if (source->pvarVal == destination) return S_OK;
    return VariantCopy(destination, source->pvarVal);
  }
  // value only borrows the referenced string or interface and is never cleared; the owning copies
  // are made by VariantCopy.
  VARIANT value;
  VariantInit(&value);
  value.vt = base;
  switch (base) {
    case VT_I1:
    case VT_UI1:
      value.bVal = *source->pbVal;
      break;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
      value.iVal = *source->piVal;
      break;
    case VT_R4:
      value.fltVal = *source->pfltVal;
      break;
    case VT_R8:
    case VT_DATE:
      value.dblVal = *source->pdblVal;
      break;
    case VT_CY:
      value.cyVal = *source->pcyVal;
      break;
    case VT_I8:
    case VT_UI8:
      value.llVal = *source->pllVal;
      break;
    case VT_BSTR:
      value.bstrVal = *source->pbstrVal;
      break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
      value.punkVal = *source->ppunkVal;
      break;
    case VT_DECIMAL:
      value.decVal = *source->pdecVal;
      value.vt = VT_DECIMAL;  // the record overlays the type word
      break;
    default:  // the four-byte integers and error codes
      value.lVal = *source->plVal;
      break;
  }
  // VariantCopy makes the string and interface copies the result owns.
  return VariantCopy(destination, &value);
}
