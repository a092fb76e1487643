// Values as text: how the symbol file and --set write them, and how the
// store prints what the user entered.
//
//   integer  decimal, or hexadecimal after 0x; 32-bit signed
//   float    decimal with optional exponent; finite
//   string   any text; printed in double quotes with C escapes
//   data     hex bytes, "01 A0 FF" or "01a0ff"; printed as "01 A0 FF"
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "symbol_value.h"

namespace prtview {

std::optional<SymbolType> ParseTypeName(std::string_view name);
const char* TypeName(SymbolType type);

// Parses `text` (already unquoted) as a value of `type`. On failure returns
// nothing and sets `error` to a message that quotes the text.
std::optional<SymbolValue> ParseValue(SymbolType type, std::string_view text, std::string& error);
// A range bound or any other plain number.
std::optional<double> ParseNumber(std::string_view text);

std::string FormatValue(const SymbolValue& value);

// Double quotes around `text`, with \" \\ \n \r \t and \xHH for other
// control characters.
std::string QuoteText(std::string_view text);
// `text` with its control characters written as QuoteText writes them, so
// it prints on one line whatever bytes it holds.
std::string EscapeControls(std::string_view text);
// Reads the quoted text that starts at text[pos] (a double quote), undoing
// QuoteText's escapes. On success `pos` is just past the closing quote.
bool ReadQuoted(std::string_view text, size_t& pos, std::string& out, std::string& error);
// `text` unquoted when it is one quoted text, else unchanged.
std::optional<std::string> UnquoteIfQuoted(std::string_view text, std::string& error);

}  // namespace prtview
