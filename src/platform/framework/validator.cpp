/*
 * Base validators accept any text. TCharSet turns its spec into a 256-bit table of byte values,
 * and TFilterValidator accepts text only when every character is in that table, both while editing
 * and at the end.
 */
#include "platform/framework/validator.h"

#include <algorithm>
#include <cstring>

bool TValidator::IsValidInput(std::string&, bool) { return true; }
bool TValidator::IsValid(const std::string&) { return true; }

TCharSet::TCharSet(const char* characters) {
  const auto* s = reinterpret_cast<const unsigned char*>(characters ? characters : "");
  const size_t n = std::strlen(reinterpret_cast<const char*>(s));
  for (size_t i = 0; i < n; ++i) {
    if (i + 2 < n && s[i + 1] == '-') {  // a range; "a-" at the end is two characters
      // "a-c" sets a, b and c; a reversed range such as "z-a" sets nothing, because c starts above
      // the end.
      for (unsigned c = s[i]; c <= s[i + 2]; ++c) mChars.set(c);
      i += 2;
    } else {
      mChars.set(s[i]);
    }
  }
}

bool TFilterValidator::IsValidInput(std::string& input, bool) { return IsValid(input); }

bool TFilterValidator::IsValid(const std::string& input) {
  return std::all_of(input.begin(), input.end(), [&](char c) { return mValidChars.Has(c); });
}
