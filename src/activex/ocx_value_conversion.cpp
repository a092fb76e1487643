/*
 * Converts between symbol values and control variants. VariantFromValue picks a kind from the
 * bound value type, or from the value's own type when the bound type is none of 0, 1 or 2. It
 * reads the value as that kind and builds a variant of the target type, or hands it to a
 * user-defined type's handler. ValueFromVariant goes the other way and accepts only the three
 * bound types.
 */
#include "activex/ocx_value_conversion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "activex/value_text.h"

namespace {

enum ValueKind { kInteger = 0, kFloat = 1, kText = 2 };

ValueKind KindOf(const VSymbValue& value, int valueType) {
  // A bound type of 4 (none), or any other number, falls through to the value's own type: float
  // gives kFloat, string gives kText, anything else kInteger.
  if (valueType == kInteger || valueType == kFloat || valueType == kText) return ValueKind(valueType);
  if (value.GetType() == VSymbValue::kTypeFloat) return kFloat;
  return value.GetType() == VSymbValue::kTypeString ? kText : kInteger;
}

long IntegerOf(const VSymbValue& value) {
  if (value.GetType() == VSymbValue::kTypeString) {
    const long long number = ValueTextInteger(value.GetString());
    // Text can parse to a number beyond long, so it is clamped rather than wrapped.
    return static_cast<long>(std::clamp<long long>(number, std::numeric_limits<long>::min(),
                                                   std::numeric_limits<long>::max()));
  }
  return value.GetInteger();  // a floating-point value is truncated
}

double FloatOf(const VSymbValue& value) {
  if (value.GetType() == VSymbValue::kTypeString) return ValueTextReal(value.GetString());
  return value.GetFloat();
}

std::string TextOf(const VSymbValue& value) {
  if (value.GetType() == VSymbValue::kTypeString) return value.GetString();
  if (value.GetType() == VSymbValue::kTypeInteger) return std::to_string(value.GetInteger());
  char text[32];
  // %g keeps six significant digits, so 3.14159265 becomes "3.14159" and 1e7 becomes "1e+07".
  std::snprintf(text, sizeof text, "%g", value.GetFloat());
  return text;
}

bool IsIntegerType(VARTYPE type) {
  // VT_BYREF is masked off, so VT_BYREF|VT_I4 also counts as integer; VT_BOOL and VT_CY do not,
  // and they receive the double unchanged.
  switch (type & ~VT_BYREF) {
    case VT_I1:
    case VT_UI1:
    case VT_I2:
    case VT_UI2:
    case VT_I4:
    case VT_UI4:
    case VT_I8:
    case VT_UI8:
    case VT_INT:
    case VT_UINT: return true;
    default: return false;
  }
}

// Cut toward zero, as C converts a double to an integer, kept within long.
long Truncated(double value) {
  // The checks run before the cast because a cast of NaN or an out-of-range double is undefined:
  // NaN gives 0 and 1e20 gives the long maximum. The >= also catches a maximum that rounds upward
  // when converted to double.
  if (std::isnan(value)) return 0;
  constexpr double kLowest = static_cast<double>(std::numeric_limits<long>::min());
  constexpr double kHighest = static_cast<double>(std::numeric_limits<long>::max());
  if (value <= kLowest) return std::numeric_limits<long>::min();
  if (value >= kHighest) return std::numeric_limits<long>::max();
  return static_cast<long>(value);
}

}  // namespace

VVariantWrapper VariantFromValue(const VSymbValue& value, int valueType, VARTYPE target,
                                 const VSpecialOLEType_* special) {
  switch (KindOf(value, valueType)) {
    case kInteger: {
      const long number = IntegerOf(value);
      // A handler, when present, takes precedence and `target` is ignored.
      return special ? special->FromInteger(number) : VVariantWrapper(target, number);
    }
    case kFloat: {
      const double number = FloatOf(value);
      if (special) return special->FromDouble(number);
      // 2.9 into VT_I4 goes through Truncated and gives 2; into VT_R8 it stays 2.9.
      return IsIntegerType(target) ? VVariantWrapper(target, Truncated(number)) : VVariantWrapper(target, number);
    }
    case kText: {
      const std::string text = TextOf(value);
      return special ? special->FromText(text) : VVariantWrapper(target, text);
    }
  }
  // KindOf returns only the three enumerators, so control does not reach here; if it did, the
  // result would be an empty variant.
  return VVariantWrapper();
}

std::optional<VSymbValue> ValueFromVariant(const VARIANT& variant, int valueType, const VSpecialOLEType_* special) {
  const VVariantWrapper wrapped(variant);
  switch (valueType) {
    case kInteger:
      // The handler's or wrapper's long is narrowed to 32 bits for the symbol value.
      return VSymbValue(static_cast<int32_t>(special ? special->ToInteger(variant) : wrapped.ToInteger()));
    case kFloat: return VSymbValue(special ? special->ToDouble(variant) : wrapped.ToDouble());
    case kText: {
      const std::string text = special ? special->ToText(variant) : wrapped.ToText();
      return VSymbValue(VSymbValue::kTypeString, text.c_str(), static_cast<int32_t>(text.size()));
    }
    default: return std::nullopt;
  }
}
