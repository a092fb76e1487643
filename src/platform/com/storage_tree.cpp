/*
 * Sorts compound-file element names without regard to case, and checks whether a name may be used
 * for an element.
 */
#include "platform/com/storage_tree.h"

namespace prtwin::com {

namespace {

constexpr size_t kMaxElementName = 31;

// Compound files order names by upper case.
char16_t Upper(char16_t c) {
  if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return static_cast<char16_t>(c - 32);
  return c;
}

}  // namespace

// Compares the names unit by unit after Upper. If one name is a prefix of the other, the shorter
// sorts first, so "ab" comes before "ABC" and "Ab" ties with "aB".
bool ElementNameLess::operator()(const std::u16string& a, const std::u16string& b) const {
  const size_t length = std::min(a.size(), b.size());
  for (size_t i = 0; i < length; ++i) {
    const char16_t x = Upper(a[i]);
    const char16_t y = Upper(b[i]);
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

bool IsValidElementName(std::u16string_view name) {
  if (name.empty() || name.size() > kMaxElementName) return false;
  return name.find_first_of(u"/\\:!") == std::u16string_view::npos;
}

}  // namespace prtwin::com
