// VVariantWrapper: one variant built from a description file's value text,
// a number or another variant, with its conversions to the runtime's value
// types. A by-reference variant points into the wrapper's own storage, so it
// never refers to memory outside it, and a copy points into the copy's.
#pragma once

#include <string>

#include "prtwin/com/variant.h"

class VVariantWrapper {
 public:
  VVariantWrapper();
  // The value-text rules of description files: numbers as atoi/atof would
  // read them, VT_I1/VT_UI1 the first character's code, VT_BOOL false only
  // for a text starting with "0", VT_USERDEFINED as VT_BSTR, the VT_P*
  // types the base value held here; any other type: the type, no value.
  VVariantWrapper(VARTYPE type, const std::string& text);
  VVariantWrapper(VARTYPE type, long value);
  VVariantWrapper(VARTYPE type, double value);
  explicit VVariantWrapper(const VARIANT& value);
  VVariantWrapper(const VVariantWrapper& other);
  VVariantWrapper& operator=(const VVariantWrapper& other);
  ~VVariantWrapper();

  const VARIANT& Variant() const { return mVariant; }
  VARIANT& Variant() { return mVariant; }
  VARTYPE Type() const { return mVariant.vt; }

  // Through the platform's variant conversion; 0, 0.0 or "" when the value
  // does not convert.
  long ToInteger() const;
  double ToDouble() const;
  std::string ToText() const;

 private:
  // Builds a value of the base type from the text into the variant.
  void AssignText(VARTYPE type, const std::string& text);
  // `source` converted to `type` (its base type, held here for VT_P*).
  void AssignConverted(VARTYPE type, const VARIANT& source);
  // Moves a value of the base type into the reference storage and points to it.
  void MakeReference();
  void PointIntoOwnStorage();
  void Clear();

  VARIANT mVariant;
  SHORT mShort = 0;
  LONG mLong = 0;
  FLOAT mFloat = 0;
  DOUBLE mDouble = 0;
  BSTR mString = nullptr;
  VARIANT_BOOL mBool = VARIANT_FALSE;
};
