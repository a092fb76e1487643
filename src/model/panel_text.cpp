/*
 * Low-level readers for panel file lines: they clamp coordinates, read one bounded line, and take
 * quoted text and colours from a line stream.
 */
#include "model/panel_text.h"

#include <algorithm>

#include "prtwin/regular_file.h"

namespace {

constexpr size_t kQuotedTextLimit = 101;

}  // namespace

// The range is -32768..32767, the full signed 16-bit span; for example, 40000 becomes 32767 and
// -40000 becomes -32768.
int ClampCoordinate(int value) { return std::clamp(value, -kMaxCoordinate - 1, kMaxCoordinate); }

bool ReadPanelLine(std::istream& file, std::string& line, bool& tooLong) {
  // One character more than the limit, for a carriage return before the end.
  const prtwin::LineRead read = prtwin::ReadLineWithin(file, line, kPanelLineLimit + 1);
  if (read == prtwin::LineRead::kEnd) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  tooLong = read == prtwin::LineRead::kTooLong || line.size() > kPanelLineLimit;
  return true;
}

std::string ReadQuotedText(std::istream& in) {
  std::string rest;
  std::getline(in, rest);
  if (rest.size() > kQuotedTextLimit) rest.resize(kQuotedTextLimit);
  // Text of 0 or 1 characters gives an empty string, and "ab" in quotes gives ab. Because the line
  // is first cut to 101 characters, at most 99 characters of text are kept.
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
