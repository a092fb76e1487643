// The panel recorder's file: text, one assignment a line, each ended by
// carriage return and line feed:
//
//   0.0 EnvVar:Gear := 3
//   0.0 EnvVar:Speed := 1.500000
//   0.0 EnvVar:Label := any text
//
// The leading 0.0 is a time stamp, always written so and ignored when read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "prt/symbol_value.h"

namespace prt {

// The file dialogs' filter and default extension for recorder files.
constexpr const char* kRecorderFileFilter = "*.asc|*.asc|All Files (*.*)|*.*";
constexpr const char* kRecorderFileExtension = "asc";

// Lines are read up to this many characters; a longer one is bad.
constexpr size_t kMaxRecorderLine = 499;

// The line of one value (integers as "%d", floats as "%f", strings and data
// as their text up to the first zero), or empty for a type the file cannot
// hold.
std::string FormatRecorderLine(const std::string& name, const VSymbValue& value);

// A line taken apart: the symbol's name and the text of its value.
struct RecorderAssignment {
  std::string name;
  std::string valueText;  // as written after ":= "
};

// Nothing for a line that is no assignment: no time stamp, no name, no
// ":=". `blank` tells a line of white space alone, which is no mistake.
std::optional<RecorderAssignment> ParseRecorderLine(std::string_view line, bool& blank);

// The value `text` holds as a symbol of `type`: integers and floats as
// numbers alone on the rest of the line; strings and data as the text
// itself, so text with blanks comes back whole. Nothing when it does not
// read as that type, or the type is none the file holds.
std::optional<VSymbValue> ParseRecorderValue(int32_t type, const std::string& text);

// The save file after `path` when files are numbered: the digits at the end
// of the base name count up, keeping their width ("rec07.asc" ->
// "rec08.asc", "rec99" -> "rec100"); a base name without digits gets a "0"
// ("rec.asc" -> "rec0.asc"). Digits too many to count stay as they are.
std::string NextNumberedFile(const std::string& path);

}  // namespace prt
