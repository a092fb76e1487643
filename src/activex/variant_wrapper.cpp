/*
 * Builds and owns one VARIANT, filled from value text, a long, a double or another variant. The
 * by-reference forms of VT_I2, VT_I4, VT_R4, VT_R8, VT_BSTR and VT_BOOL point at the wrapper's own
 * member fields. MakeReference moves a built base value into its field and sets VT_BYREF, and
 * PointIntoOwnStorage aims the pointer at the field. Copy assignment calls PointIntoOwnStorage
 * again after VariantCopy, so a copy refers to its own fields. Clear releases both the variant and
 * the string field.
 */
#include "activex/variant_wrapper.h"

#include <cstring>

#include "activex/value_text.h"
#include "prtwin/com/text_conversion.h"

namespace {

// The base types that have a wrapper field for a by-reference variant to point at.
bool HasReferenceStorage(VARTYPE base) {
  return base == VT_I2 || base == VT_I4 || base == VT_R4 || base == VT_R8 || base == VT_BSTR || base == VT_BOOL;
}

// The type a value is built as: VT_USERDEFINED travels as text.
VARTYPE BuiltType(VARTYPE base) { return base == VT_USERDEFINED ? static_cast<VARTYPE>(VT_BSTR) : base; }

}  // namespace

VVariantWrapper::VVariantWrapper() {
  // Every byte of the union is zeroed, so bytes other than the type tag start at zero as well.
  std::memset(&mVariant, 0, sizeof mVariant);
  VariantInit(&mVariant);
}

VVariantWrapper::VVariantWrapper(VARTYPE type, const std::string& text) : VVariantWrapper() {
  const VARTYPE base = type & ~VT_BYREF;
  // A by-reference type with no field here keeps only its type; its pointer stays null from the
  // zeroing.
  if ((type & VT_BYREF) && !HasReferenceStorage(base)) {
    mVariant.vt = type;
    return;
  }
  // VT_USERDEFINED is built as VT_BSTR. For VT_BYREF | VT_I4 with "12", the value 12 is built as
  // VT_I4 and then moved into mLong.
  AssignText(BuiltType(base), text);
  if (type & VT_BYREF) MakeReference();
}

VVariantWrapper::VVariantWrapper(VARTYPE type, long value) : VVariantWrapper() {
  VARIANT source;
  VariantInit(&source);
  source.vt = VT_I8;
  source.llVal = value;
  // The long goes in as VT_I8, and VariantChangeType narrows it to the requested base type.
  AssignConverted(type, source);
}

VVariantWrapper::VVariantWrapper(VARTYPE type, double value) : VVariantWrapper() {
  VARIANT source;
  VariantInit(&source);
  source.vt = VT_R8;
  source.dblVal = value;
  AssignConverted(type, source);
}

void VVariantWrapper::AssignConverted(VARTYPE type, const VARIANT& source) {
  const VARTYPE base = BuiltType(type & ~VT_BYREF);
  // Converts into the still-empty mVariant. A failure, such as 70000 to VT_I2 overflowing, leaves
  // only the type.
  if (FAILED(VariantChangeType(&mVariant, &source, 0, base))) {
    VariantClear(&mVariant);
    mVariant.vt = base;  // a value the type cannot hold: the type, no value
  }
  // For a base type without a field, MakeReference changes nothing, so the variant stays by value.
  if (type & VT_BYREF) MakeReference();
}

VVariantWrapper::VVariantWrapper(const VARIANT& value) : VVariantWrapper() {
  // VariantCopyInd follows a reference, so mVariant holds a by-value copy of what `value` points
  // at.
  if (FAILED(VariantCopyInd(&mVariant, &value))) {
    mVariant.vt = value.vt;  // a type this layer cannot copy: the type, no value
    return;
  }
  // The by-reference form is restored only where a field can hold the value; other referenced
  // types stay by value.
  if ((value.vt & VT_BYREF) && HasReferenceStorage(mVariant.vt)) MakeReference();
}

// Delegating first gives an empty, valid variant, so the Clear inside the assignment has nothing
// to free.
VVariantWrapper::VVariantWrapper(const VVariantWrapper& other) : VVariantWrapper() { *this = other; }

VVariantWrapper& VVariantWrapper::operator=(const VVariantWrapper& other) {
  if (this == &other) return *this;
  Clear();
  mShort = other.mShort;
  mLong = other.mLong;
  mFloat = other.mFloat;
  mDouble = other.mDouble;
  mBool = other.mBool;
  // The BSTR is copied by its byte length, so embedded nulls and odd byte counts carry over.
  mString = other.mString ? SysAllocStringByteLen(reinterpret_cast<LPCSTR>(other.mString),
                                                  SysStringByteLen(other.mString))
                          : nullptr;
  // For a by-reference variant, VariantCopy copies the pointer, which still aims into `other`; the
  // next line aims it at this object's fields.
  if (FAILED(VariantCopy(&mVariant, &other.mVariant))) mVariant.vt = other.mVariant.vt;
  if (mVariant.vt & VT_BYREF) PointIntoOwnStorage();
  return *this;
}

VVariantWrapper::~VVariantWrapper() { Clear(); }

void VVariantWrapper::Clear() {
  // VariantClear does not free what a reference points at, so the string field is freed
  // separately.
  if (FAILED(VariantClear(&mVariant))) std::memset(&mVariant, 0, sizeof mVariant);
  SysFreeString(mString);
  // Reset so that a later Clear or the destructor does not free the same string twice.
  mString = nullptr;
}

void VVariantWrapper::AssignText(VARTYPE type, const std::string& text) {
  mVariant.vt = type;
  switch (type) {
    case VT_I2:
    // The cast truncates: "70000" gives 4464 in the 16-bit field.
    case VT_UI2: mVariant.iVal = static_cast<SHORT>(ValueTextInteger(text)); break;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT: mVariant.lVal = static_cast<LONG>(ValueTextInteger(text)); break;
    case VT_R4: mVariant.fltVal = static_cast<FLOAT>(ValueTextReal(text)); break;
    case VT_R8: mVariant.dblVal = ValueTextReal(text); break;
    // An empty text gives a null BSTR rather than an allocated empty one.
    case VT_BSTR: mVariant.bstrVal = text.empty() ? nullptr : prtwin::BstrFromAnsi(text); break;
    // Only a leading '0' gives false, so "0.5" is false, while "" and "false" are true.
    case VT_BOOL: mVariant.boolVal = !text.empty() && text[0] == '0' ? VARIANT_FALSE : VARIANT_TRUE; break;
    case VT_I1:
    // Takes the first character's code: "A" gives 65; an empty text gives 0.
    case VT_UI1: mVariant.bVal = text.empty() ? 0 : static_cast<BYTE>(text[0]); break;
    // Any other type keeps just its tag, with the zeroed value.
    default: break;
  }
}

void VVariantWrapper::MakeReference() {
  switch (mVariant.vt) {
    case VT_I2: mShort = mVariant.iVal; break;
    case VT_I4: mLong = mVariant.lVal; break;
    case VT_R4: mFloat = mVariant.fltVal; break;
    case VT_R8: mDouble = mVariant.dblVal; break;
    // Once the type becomes by-reference, VariantClear no longer frees the BSTR, so Clear frees it
    // through mString.
    case VT_BSTR: mString = mVariant.bstrVal; break;  // the storage takes the string over
    case VT_BOOL: mBool = mVariant.boolVal; break;
    // There is no field for this type, so the variant stays by value and without VT_BYREF.
    default: return;
  }
  mVariant.vt |= VT_BYREF;
  PointIntoOwnStorage();
}

void VVariantWrapper::PointIntoOwnStorage() {
  switch (mVariant.vt & ~VT_BYREF) {
    case VT_I2: mVariant.piVal = &mShort; break;
    case VT_I4: mVariant.plVal = &mLong; break;
    case VT_R4: mVariant.pfltVal = &mFloat; break;
    case VT_R8: mVariant.pdblVal = &mDouble; break;
    case VT_BSTR: mVariant.pbstrVal = &mString; break;
    case VT_BOOL: mVariant.pboolVal = &mBool; break;
    // A referenced type with no field gets a null pointer rather than one aiming at another
    // object's storage.
    default: mVariant.byref = nullptr; break;
  }
}

long VVariantWrapper::ToInteger() const {
  VARIANT converted;
  VariantInit(&converted);
  // The result is converted into a local; a VT_I4 holds nothing to release.
  return SUCCEEDED(VariantChangeType(&converted, &mVariant, 0, VT_I4)) ? converted.lVal : 0;
}

double VVariantWrapper::ToDouble() const {
  VARIANT converted;
  VariantInit(&converted);
  return SUCCEEDED(VariantChangeType(&converted, &mVariant, 0, VT_R8)) ? converted.dblVal : 0.0;
}

std::string VVariantWrapper::ToText() const {
  VARIANT converted;
  VariantInit(&converted);
  if (FAILED(VariantChangeType(&converted, &mVariant, 0, VT_BSTR))) return {};
  std::string text = prtwin::AnsiFromBstr(converted.bstrVal);
  // Frees the BSTR the conversion allocated, after its text has been copied out.
  VariantClear(&converted);
  return text;
}
