/*
 * Converts symbol values between text and the store's variant. ParseValue dispatches on the
 * symbol's type to the integer, number or hex-byte reader, and FormatValue writes each type back
 * as text, with strings going through QuoteText. QuoteText and EscapeControls share AppendEscaped,
 * and ReadQuoted undoes QuoteText's escapes so UnquoteIfQuoted can strip one quoted text. Type
 * names map both ways through one table. A failed parse returns nothing and leaves a message in
 * the caller's error string; no function keeps state between calls.
 */
#include "value_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace prtview {
namespace {

struct TypeNameEntry {
  const char* name;
  SymbolType type;
};

// One table serves both ParseTypeName and TypeName, so names and codes cannot drift apart; lookups
// scan it linearly and match names case-sensitively.
constexpr TypeNameEntry kTypeNames[] = {
    {"integer", SymbolType::Integer},
    {"float", SymbolType::Float},
    {"string", SymbolType::String},
    {"data", SymbolType::Data},
};

// Wraps the text in quotes without escaping anything; used only to build error messages, unlike
// QuoteText.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  quoted.append(text);
  quoted += '"';
  return quoted;
}

// Returns -1 for any non-hex character, so callers test one sign for both digits of a pair.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Only space and tab separate bytes; any other whitespace fails ParseBytes as a non-hex digit.
bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// The sign is taken first, then an optional 0x prefix, and the magnitude is parsed into 64 bits so
// that the range check can follow the sign. Example: "-0x10" sets negative, base 16, magnitude 16,
// and returns -16.
std::optional<int32_t> ParseInteger(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  // Needs more than two characters, so "0x" alone stays decimal and fails when the parse stops at
  // 'x'.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  // Refuses a second sign such as "--5" or "0x-5", which from_chars would otherwise read as its
  // own minus.
  if (text.empty() || text[0] == '-' || text[0] == '+') return std::nullopt;
  int64_t magnitude = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  // The whole text must be consumed; a magnitude beyond 64 bits fails here as out of range.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  const int64_t value = negative ? -magnitude : magnitude;
  // Checked after applying the sign, so "2147483648" is refused while "-2147483648" is accepted.
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return int32_t(value);
}

// Empty or all-space text yields an empty byte vector rather than a failure. Example: "01a0 ff"
// gives the bytes 01 A0 FF.
std::optional<Bytes> ParseBytes(std::string_view text) {
  Bytes bytes;
  size_t i = 0;
  while (i < text.size()) {
    if (IsSpace(text[i])) {
      ++i;
      continue;
    }
    // Bytes are pairs of digits; spaces may separate pairs, never split one.
    if (i + 1 >= text.size()) return std::nullopt;
    const int high = HexDigit(text[i]);
    const int low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<unsigned char>(high * 16 + low));
    i += 2;
  }
  return bytes;
}

// Control characters as C escapes; quotes and backslashes too when `quoting`.
void AppendEscaped(std::string& out, char c, bool quoting) {
  // The unsigned copy lets the control-character test work for bytes at 0x80 and above, which pass
  // through unchanged.
  const auto byte = static_cast<unsigned char>(c);
  switch (c) {
    case '"':
    case '\\':
      if (quoting) out += '\\';
      out += c;
      return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default:
      // Remaining control characters and DEL become uppercase \xHH escapes; for example, byte 0x1B
      // is written as \x1B.
      if (byte < 0x20 || byte == 0x7F) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02X", unsigned(byte));
        out += escape;
      } else {
        out += c;
      }
  }
}

}  // namespace

std::optional<SymbolType> ParseTypeName(std::string_view name) {
  for (const TypeNameEntry& entry : kTypeNames)
    if (name == entry.name) return entry.type;
  return std::nullopt;
}

const char* TypeName(SymbolType type) {
  for (const TypeNameEntry& entry : kTypeNames)
    if (entry.type == type) return entry.name;
  return "unknown";
}

// from_chars takes a leading minus but not a plus, so one plus is stripped here and a second is
// refused on the next line.
std::optional<double> ParseNumber(std::string_view text) {
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty() || text[0] == '+') return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Infinity, NaN and values overflowing a double are all refused, through the range error or the
  // isfinite test.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<SymbolValue> ParseValue(SymbolType type, std::string_view text, std::string& error) {
  switch (type) {
    case SymbolType::Integer:
      if (auto value = ParseInteger(text)) return SymbolValue(*value);
      error = "bad integer value " + Quoted(text) + " (a 32-bit integer expected)";
      return std::nullopt;
    case SymbolType::Float:
      if (auto value = ParseNumber(text)) return SymbolValue(*value);
      error = "bad float value " + Quoted(text) + " (a finite number expected)";
      return std::nullopt;
    // A string never fails: the text is taken as given, and any quotes must already be removed.
    case SymbolType::String: return SymbolValue(std::string(text));
    case SymbolType::Data:
      if (auto bytes = ParseBytes(text)) return SymbolValue(std::move(*bytes));
      error = "bad data value " + Quoted(text) + " (hex bytes expected)";
      return std::nullopt;
  }
  // Reached only for a SymbolType value outside the four enumerators.
  error = "unknown type";
  return std::nullopt;
}

// Floats keep six significant digits, so 3.14159265 prints as "3.14159". Data prints
// space-separated uppercase pairs, and no bytes print as "".
std::string FormatValue(const SymbolValue& value) {
  char buffer[64];
  switch (TypeOf(value)) {
    case SymbolType::Integer: return std::to_string(std::get<int32_t>(value));
    case SymbolType::Float:
      std::snprintf(buffer, sizeof buffer, "%.6g", std::get<double>(value));
      return buffer;
    case SymbolType::String: return QuoteText(std::get<std::string>(value));
    case SymbolType::Data: {
      std::string text;
      for (unsigned char byte : std::get<Bytes>(value)) {
        std::snprintf(buffer, sizeof buffer, text.empty() ? "%02X" : " %02X", unsigned(byte));
        text += buffer;
      }
      return text;
    }
  }
  // Reached only when TypeOf yields none of the four codes.
  return {};
}

std::string QuoteText(std::string_view text) {
  std::string out = "\"";
  for (char c : text) AppendEscaped(out, c, true);
  return out + "\"";
}

std::string EscapeControls(std::string_view text) {
  std::string out;
  for (char c : text) AppendEscaped(out, c, false);
  return out;
}

// Starts one past pos without checking that text[pos] is a quote. On failure pos is unchanged and
// out holds the text read so far. Example: for "a\x41" in quotes at pos 0, out becomes "aA" and
// pos becomes 7.
bool ReadQuoted(std::string_view text, size_t& pos, std::string& out, std::string& error) {
  out.clear();
  for (size_t i = pos + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      pos = i + 1;
      return true;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash as the last character ends the loop and falls through to the
    // missing-closing-quote error.
    if (++i >= text.size()) break;
    switch (text[i]) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'x': {
        const int high = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (high < 0 || low < 0) {
          error = "\\x needs two hex digits";
          return false;
        }
        // \x00 puts an embedded NUL byte in out.
        out += char(high * 16 + low);
        i += 2;
        break;
      }
      default: error = "unknown escape \"\\" + std::string(1, text[i]) + "\""; return false;
    }
  }
  error = "quoted text without its closing quote";
  return false;
}

// Only text starting with a quote is unquoted, and nothing may follow its closing quote. So "a"b
// fails, a"b" is returned as it stands, and empty text comes back empty.
std::optional<std::string> UnquoteIfQuoted(std::string_view text, std::string& error) {
  if (text.empty() || text[0] != '"') return std::string(text);
  size_t pos = 0;
  std::string out;
  if (!ReadQuoted(text, pos, out, error)) return std::nullopt;
  if (pos != text.size()) {
    error = "text after the closing quote";
    return std::nullopt;
  }
  return out;
}

}  // namespace prtview
