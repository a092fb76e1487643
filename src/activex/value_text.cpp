/*
 * Reads the leading number of a value text. ValueTextInteger walks blanks, one sign and the
 * decimal digits by hand, and clamps at the long long limits. ValueTextReal skips blanks and a '+'
 * and hands the rest to from_chars, which does not depend on the locale.
 */
#include "activex/value_text.h"

#include <cctype>
#include <charconv>
#include <climits>

namespace {

size_t SkipBlanks(const std::string& text) {
  size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  return at;
}

}  // namespace

long long ValueTextInteger(const std::string& text) {
  size_t at = SkipBlanks(text);
  const bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  long long value = 0;
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
    const int digit = text[at] - '0';
    // This is checked before multiplying. With value 922337203685477580 and digit 8, (LLONG_MAX -
    // 8) / 10 is 922337203685477579, so the next step would overflow and the result saturates
    // instead.
    if (value > (LLONG_MAX - digit) / 10) return negative ? LLONG_MIN : LLONG_MAX;
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

double ValueTextReal(const std::string& text) {
  size_t at = SkipBlanks(text);
  // from_chars takes a '-' but not a '+', so the plus is skipped here; when nothing parses, value
  // stays 0.
  if (at < text.size() && text[at] == '+') ++at;
  double value = 0;
  std::from_chars(text.data() + at, text.data() + text.size(), value, std::chars_format::general);
  return value;
}
