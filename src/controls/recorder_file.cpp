/*
 * Writes and reads the recorder's text lines. FormatRecorderLine turns a value into "0.0 name :=
 * text" ended by CR LF; ParseRecorderLine splits a line into blank-separated words to get the name
 * and the value text, and ParseRecorderValue converts that text by the type the caller supplies.
 * NextNumberedFile counts up the digits before a path's extension.
 */
#include "controls/recorder_file.h"

#include <charconv>
#include <cstring>

namespace prt {
namespace {

constexpr std::string_view kBlanks = " \t\r";
constexpr std::string_view kAssignment = ":=";

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  // Example: in "  ab \r" first is 2 and last is 3, giving "ab".
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The next word of `text` from `at` on, and where it ends.
std::string_view NextWord(std::string_view text, size_t& at) {
  const size_t start = text.find_first_not_of(kBlanks, at);
  if (start == std::string_view::npos) {
    at = text.size();
    return {};
  }
  // find_first_of returns npos for the last word; min clamps it so the word runs to the end.
  const size_t end = std::min(text.find_first_of(kBlanks, start), text.size());
  at = end;
  return text.substr(start, end - start);
}

template <typename Number>
std::optional<Number> WholeNumber(std::string_view text) {
  Number number{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  // The whole text must be used: "3x" and "" fail, and from_chars accepts no leading blanks or
  // '+', so callers trim first.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return number;
}

std::string FormatFloat(double value) {
  char buffer[400];  // %f of the largest double
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  return error == std::errc() ? std::string(buffer, end) : std::string("0.000000");
}

std::string ValueText(const VSymbValue& value) {
  switch (value.GetType()) {
    case VSymbValue::kTypeInteger: return std::to_string(value.GetInteger());
    case VSymbValue::kTypeFloat: return FormatFloat(value.GetFloat());
    case VSymbValue::kTypeString: return value.GetString();
    case VSymbValue::kTypeData: {
      const auto* bytes = static_cast<const char*>(value.GetData());
      // Null data gives empty text; strnlen stops at the first zero byte within the size.
      const size_t size = bytes ? size_t(value.GetDataSize()) : 0;
      return std::string(bytes, strnlen(bytes ? bytes : "", size));
    }
    default: return {};
  }
}

}  // namespace

std::string FormatRecorderLine(const std::string& name, const VSymbValue& value) {
  // Types outside integer through data give an empty line, which adds nothing to the file.
  if (value.GetType() < VSymbValue::kTypeInteger || value.GetType() > VSymbValue::kTypeData) return {};
  return "0.0 " + name + " := " + ValueText(value) + "\r\n";
}

std::optional<RecorderAssignment> ParseRecorderLine(std::string_view line, bool& blank) {
  blank = Trimmed(line).empty();
  size_t at = 0;
  // The time stamp must read as a number, but its value is dropped.
  if (!WholeNumber<double>(NextWord(line, at))) return std::nullopt;
  const std::string_view name = NextWord(line, at);
  if (name.empty() || NextWord(line, at) != kAssignment) return std::nullopt;
  // One blank follows ":=" in what the recorder writes; the rest is the value.
  if (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  std::string_view value = line.substr(at);
  // Only one trailing carriage return is cut; other trailing blanks stay part of a string value.
  if (!value.empty() && value.back() == '\r') value.remove_suffix(1);
  return RecorderAssignment{std::string(name), std::string(value)};
}

std::optional<VSymbValue> ParseRecorderValue(int32_t type, const std::string& text) {
  switch (type) {
    case VSymbValue::kTypeInteger:
      if (const std::optional<int32_t> number = WholeNumber<int32_t>(Trimmed(text))) return VSymbValue(*number);
      return std::nullopt;
    case VSymbValue::kTypeFloat:
      if (const std::optional<double> number = WholeNumber<double>(Trimmed(text))) return VSymbValue(*number);
      return std::nullopt;
    case VSymbValue::kTypeString:
      // Strings and data keep their text untrimmed, blanks included.
      return VSymbValue(VSymbValue::kTypeString, text.c_str(), int32_t(text.size()));
    case VSymbValue::kTypeData: {
      VSymbValue value;
      value.SetData(text.data(), int32_t(text.size()));
      return value;
    }
    default: return std::nullopt;
  }
}

std::string NextNumberedFile(const std::string& path) {
  const size_t nameStart = path.find_last_of("/\\") + 1;  // 0 without a folder
  const size_t dot = path.rfind('.');
  // A dot before the last separator belongs to a folder: in "dir.v2/rec" the base name runs to the
  // end.
  const size_t baseEnd = dot != std::string::npos && dot >= nameStart ? dot : path.size();
  size_t digitsStart = baseEnd;
  while (digitsStart > nameStart && path[digitsStart - 1] >= '0' && path[digitsStart - 1] <= '9') --digitsStart;
  const std::string_view digits = std::string_view(path).substr(digitsStart, baseEnd - digitsStart);
  std::string number = "0";
  if (!digits.empty()) {
    const std::optional<unsigned long> counted = WholeNumber<unsigned long>(digits);
    // Digits that overflow, or the largest unsigned long, leave the path unchanged, so the +1
    // cannot wrap.
    if (!counted || *counted == ~0UL) return path;
    number = std::to_string(*counted + 1);
    // The count is padded back to the old width: "07" gives "8", then "08"; "99" gives "100",
    // which needs no padding.
    if (number.size() < digits.size()) number.insert(0, digits.size() - number.size(), '0');
  }
  return path.substr(0, digitsStart) + number + path.substr(baseEnd);
}

}  // namespace prt
