// Exact decimal numbers for the variant conversions: a value ±digits × 10^exponent,
// so that currency, DECIMAL, integers and number texts convert without
// passing through binary floating point, and rounding is half to even.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "prtwin/com/variant.h"

namespace prtwin::com {

using Int128 = __int128;
using UInt128 = unsigned __int128;

struct DecimalNumber {
  bool negative = false;
  std::string digits;  // no leading zeros; empty for zero
  int exponent = 0;

  bool IsZero() const { return digits.empty(); }
};

DecimalNumber DecimalFromInteger(Int128 value, int exponent = 0);
// The 15 significant digits Automation keeps of a double.
DecimalNumber DecimalFromDouble(double value);
DecimalNumber DecimalFromCurrency(CY value);
DecimalNumber DecimalFromDecimal(const DECIMAL& value);

// A number text: blanks around it, an optional sign, digits with optional
// thousands separators (','), a decimal point, an exponent. Nothing for any
// other text.
std::optional<DecimalNumber> ParseDecimal(std::u16string_view text);

// Rounded half to even to a multiple of 10^exponent.
DecimalNumber RoundToExponent(const DecimalNumber& value, int exponent);
// Rounded to a whole number; nothing when it has more than 38 digits.
std::optional<Int128> ToInteger(const DecimalNumber& value);
double ToDouble(const DecimalNumber& value);
// Nothing when the value is outside the type's range.
std::optional<CY> ToCurrency(const DecimalNumber& value);
std::optional<DECIMAL> ToDecimal(const DecimalNumber& value);
// Positional notation, without trailing zeros after the point.
std::string ToText(const DecimalNumber& value);

std::string IntegerText(Int128 value);

}  // namespace prtwin::com
