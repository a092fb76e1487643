#include "model/panel_text.h"

namespace {

constexpr size_t kQuotedTextLimit = 101;

}  // namespace

std::string ReadQuotedText(std::istream& in) {
  std::string rest;
  std::getline(in, rest);
  if (rest.size() > kQuotedTextLimit) rest.resize(kQuotedTextLimit);
  return rest.size() < 2 ? std::string() : rest.substr(1, rest.size() - 2);
}

COLORREF ReadColorTriple(std::istream& in) {
  int red = 0, green = 0, blue = 0;
  in >> red >> green >> blue;
  return COLORREF(red & 0xFF) | (COLORREF(green & 0xFF) << 8) | (COLORREF(blue & 0xFF) << 16);
}

COLORREF ReadColorValue(std::istream& in) {
  unsigned long value = 0;
  in >> value;
  return COLORREF(value & 0xFFFFFFFFul);
}
