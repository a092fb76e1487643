/*
 * Exact decimal arithmetic for the variant conversions. Each source (integer, double, currency,
 * DECIMAL, text) becomes a DecimalNumber of sign, digit string and power-of-ten exponent, and each
 * target is built back from it. Every constructor ends in Normalised, so digits carry no leading
 * or trailing zeros and zero is the empty string; RoundToExponent relies on that. ToInteger,
 * ToCurrency and ToDecimal all go through RoundToExponent, so they round half to even before
 * building a binary mantissa. UnsignedText and UnsignedFromDigits move between 128-bit integers
 * and digit strings.
 */
#include "platform/com/decimal_number.h"

#include <charconv>
#include <cmath>

namespace prtwin::com {

namespace {

// Exponents beyond this make every value overflow or vanish anyway.
constexpr int kExponentLimit = 100000;
// DECIMAL holds a 96-bit mantissa and at most 28 fraction digits; a mantissa at or above 2^96 has
// to be retried with fewer fraction digits.
constexpr UInt128 kDecimalMantissaLimit = UInt128{1} << 96;
constexpr int kMaxDecimalScale = 28;

// Strips leading zeros and moves trailing zeros into the exponent: "001200" with exponent -1
// becomes "12" with exponent 1. All zeros, or no digits, give the default zero, which also drops a
// negative sign.
DecimalNumber Normalised(DecimalNumber value) {
  const size_t first = value.digits.find_first_not_of('0');
  if (first == std::string::npos) return {};
  value.digits.erase(0, first);
  const size_t last = value.digits.find_last_not_of('0');
  value.exponent += static_cast<int>(value.digits.size() - 1 - last);
  value.digits.erase(last + 1);
  return value;
}

// The do-while writes "0" for zero, so the result is never empty.
std::string UnsignedText(UInt128 value) {
  std::string text;
  do {
    text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
    value /= 10;
  } while (value != 0);
  return text;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// Adds one to a digit string ("99" -> "100").
void Increment(std::string& digits) {
  // Walks back from the last digit, turning each 9 into 0 until one digit can be raised; only an
  // all-nines string reaches the leading 1.
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

std::optional<UInt128> UnsignedFromDigits(const std::string& digits) {
  // 39 digits can exceed 2^128 but 38 never do, so the loop below cannot overflow.
  if (digits.size() > 38) return std::nullopt;
  UInt128 value = 0;
  for (const char c : digits) value = value * 10 + static_cast<unsigned>(c - '0');
  return value;
}

}  // namespace

std::string IntegerText(Int128 value) {
  if (value >= 0) return UnsignedText(static_cast<UInt128>(value));
  // Negating after the unsigned cast keeps the smallest Int128 correct, since its magnitude exists
  // only as UInt128.
  return "-" + UnsignedText(-static_cast<UInt128>(value));
}

DecimalNumber DecimalFromInteger(Int128 value, int exponent) {
  DecimalNumber number;
  number.negative = value < 0;
  number.digits = UnsignedText(value < 0 ? -static_cast<UInt128>(value) : static_cast<UInt128>(value));
  number.exponent = exponent;
  return Normalised(number);
}

DecimalNumber DecimalFromDouble(double value) {
  if (!std::isfinite(value) || value == 0) return {};
  char text[64];
  // Scientific notation with 14 digits after the point keeps 15 significant digits. For 0.1 the
  // text is "1.00000000000000e-01": the 15 digits are gathered, the exponent becomes -1 - 14 =
  // -15, and Normalised leaves "1" with exponent -1.
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 14);
  // "-d.ddddddddddddddde+XX"
  DecimalNumber number;
  const char* p = text;
  if (*p == '-') number.negative = true, ++p;
  int exponent = 0;
  for (; p < result.ptr && *p != 'e'; ++p)
    if (*p != '.') number.digits.push_back(*p);
  // from_chars takes a leading minus but not a plus, so a '+' is stepped over.
  if (p < result.ptr) std::from_chars(p + (p[1] == '+' ? 2 : 1), result.ptr, exponent);
  number.exponent = exponent - static_cast<int>(number.digits.size() - 1);
  return Normalised(number);
}

DecimalNumber DecimalFromCurrency(CY value) { return DecimalFromInteger(value.int64, -4); }

DecimalNumber DecimalFromDecimal(const DECIMAL& value) {
  // Hi32 sits above Lo64 in the 96-bit mantissa, and the scale is a count of fraction digits.
  const UInt128 mantissa = (UInt128{value.Hi32} << 64) | value.Lo64;
  DecimalNumber number;
  number.negative = (value.sign & DECIMAL_NEG) != 0;
  number.digits = UnsignedText(mantissa);
  number.exponent = -static_cast<int>(value.scale);
  return Normalised(number);
}

std::optional<DecimalNumber> ParseDecimal(std::u16string_view text) {
  size_t at = 0;
  size_t end = text.size();
  while (at < end && IsBlank(text[at])) ++at;
  while (end > at && IsBlank(text[end - 1])) --end;
  DecimalNumber number;
  if (at < end && (text[at] == u'+' || text[at] == u'-')) number.negative = text[at++] == u'-';
  bool anyDigit = false;
  bool afterPoint = false;
  for (; at < end; ++at) {
    const char16_t c = text[at];
    if (c >= u'0' && c <= u'9') {
      number.digits.push_back(static_cast<char>(c));
      // Each fraction digit lowers the exponent, so "12.50" becomes digits "1250" with exponent -2
      // before normalising.
      if (afterPoint) --number.exponent;
      anyDigit = true;
    } else if (c == u'.' && !afterPoint) {
      afterPoint = true;
    } else if (c == u',' && !afterPoint && anyDigit) {
      continue;
    } else {
      break;
    }
  }
  if (!anyDigit) return std::nullopt;
  if (at < end && (text[at] == u'e' || text[at] == u'E')) {
    ++at;
    bool negativeExponent = false;
    if (at < end && (text[at] == u'+' || text[at] == u'-')) negativeExponent = text[at++] == u'-';
    // A sign with nothing after it is refused here; "1e+x" reads no exponent digits and fails the
    // end check instead.
    if (at >= end) return std::nullopt;
    int exponent = 0;
    for (; at < end && text[at] >= u'0' && text[at] <= u'9'; ++at)
      exponent = std::min(kExponentLimit, exponent * 10 + (text[at] - u'0'));
    number.exponent += negativeExponent ? -exponent : exponent;
  }
  if (at != end) return std::nullopt;
  return Normalised(number);
}

DecimalNumber RoundToExponent(const DecimalNumber& value, int exponent) {
  // A value whose exponent is already at or above the target needs no rounding.
  if (value.IsZero() || value.exponent >= exponent) return value;
  const long long dropped = static_cast<long long>(exponent) - value.exponent;
  const long long length = static_cast<long long>(value.digits.size());
  DecimalNumber rounded;
  rounded.negative = value.negative;
  rounded.exponent = exponent;
  bool up = false;
  // When more digits are dropped than exist, the value is below a tenth of a unit: up stays false,
  // the digits stay empty, and the result is zero.
  if (dropped <= length) {
    rounded.digits = value.digits.substr(0, static_cast<size_t>(length - dropped));
    const char first = value.digits[static_cast<size_t>(length - dropped)];
    // Normalised digits end in a non-zero digit, so a tail beyond the first
    // dropped digit is never all zeros.
    const bool moreAfterFirst = dropped > 1;
    // An empty kept part counts as even. So 0.5 rounded to exponent 0 stays zero, 0.51 (digits
    // "51", dropped 2) rounds up to 1, and 1.5 rounds to 2.
    const bool lastKeptOdd = !rounded.digits.empty() && (rounded.digits.back() - '0') % 2 == 1;
    up = first > '5' || (first == '5' && (moreAfterFirst || lastKeptOdd));
  }
  if (up) {
    // An empty kept part is seeded with "0" so that Increment yields "1" at the target exponent.
    if (rounded.digits.empty()) rounded.digits = "0";
    Increment(rounded.digits);
  }
  return Normalised(rounded);
}

std::optional<Int128> ToInteger(const DecimalNumber& value) {
  const DecimalNumber whole = RoundToExponent(value, 0);
  if (whole.IsZero()) return Int128{0};
  // After rounding to exponent 0 the exponent is non-negative, so digits plus padding zeros give
  // the whole digit count.
  if (whole.digits.size() + static_cast<size_t>(whole.exponent) > 38) return std::nullopt;
  const auto mantissa = UnsignedFromDigits(whole.digits + std::string(static_cast<size_t>(whole.exponent), '0'));
  if (!mantissa) return std::nullopt;
  // 38 digits stay below the Int128 maximum, so this cast keeps the value.
  const Int128 magnitude = static_cast<Int128>(*mantissa);
  return whole.negative ? -magnitude : magnitude;
}

double ToDouble(const DecimalNumber& value) {
  if (value.IsZero()) return 0.0;
  // The digits and exponent are handed to from_chars as scientific text, so the conversion to
  // binary rounds only once.
  const std::string text = (value.negative ? "-" : "") + value.digits + "e" + std::to_string(value.exponent);
  double result = 0;
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), result);
  // Out of range: from_chars leaves the result alone; the sign and size say
  // which way.
  if (parsed.ec == std::errc::result_out_of_range)
    result = value.exponent > 0 ? (value.negative ? -HUGE_VAL : HUGE_VAL) : (value.negative ? -0.0 : 0.0);
  return result;
}

std::optional<CY> ToCurrency(const DecimalNumber& value) {
  // Rounding to four places and then raising the exponent by 4 turns the value into a count of
  // ten-thousandths: 1.23456 becomes 1.2346 and then 12346.
  DecimalNumber scaled = RoundToExponent(value, -4);
  scaled.exponent += 4;
  const auto units = ToInteger(scaled);
  // ToInteger's 38-digit limit is wider than the CY range, so the int64 bounds are checked
  // separately.
  if (!units || *units > INT64_MAX || *units < INT64_MIN) return std::nullopt;
  CY result;
  result.int64 = static_cast<LONGLONG>(*units);
  return result;
}

std::optional<DECIMAL> ToDecimal(const DecimalNumber& value) {
  DECIMAL result{};
  if (value.IsZero()) return result;
  // Whole digits beyond 29 never fit 96 bits.
  if (static_cast<long long>(value.digits.size()) + value.exponent > 29) return std::nullopt;
  // Starts with as many fraction digits as the value has, up to 28, and drops one at a time while
  // the mantissa reaches 2^96. A value with many whole digits and a long fraction therefore ends
  // up at a smaller scale.
  for (int scale = std::min(kMaxDecimalScale, std::max(0, -value.exponent)); scale >= 0; --scale) {
    DecimalNumber scaled = RoundToExponent(value, -scale);
    // After rounding to -scale the exponent is at least -scale, so padding with exponent + scale
    // zeros gives the integer mantissa at that scale.
    const std::string digits = scaled.digits + std::string(static_cast<size_t>(scaled.exponent + scale), '0');
    const auto mantissa = UnsignedFromDigits(digits);
    if (!mantissa || *mantissa >= kDecimalMantissaLimit) continue;
    result.scale = static_cast<BYTE>(scale);
    // A value that rounds to zero gets no sign bit.
    result.sign = scaled.negative && *mantissa != 0 ? DECIMAL_NEG : 0;
    result.Hi32 = static_cast<ULONG>(*mantissa >> 64);
    result.Lo64 = static_cast<ULONGLONG>(*mantissa);
    return result;
  }
  return std::nullopt;
}

std::string ToText(const DecimalNumber& value) {
  if (value.IsZero()) return "0";
  std::string text = value.digits;
  if (value.exponent >= 0) {
    text.append(static_cast<size_t>(value.exponent), '0');
  } else {
    const size_t fraction = static_cast<size_t>(-value.exponent);
    // Enough zeros are put in front to leave one digit before the point: digits "12" with exponent
    // -3 become "0012" and then "0.012".
    if (fraction >= text.size()) text.insert(0, fraction - text.size() + 1, '0');
    text.insert(text.size() - fraction, ".");
  }
  return value.negative ? "-" + text : text;
}

}  // namespace prtwin::com
