// The values the embedded store keeps for a symbol, with the host's type codes.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace prtview {

// The host's type codes, as GetSymbolType reports them.
enum class SymbolType : int32_t { Integer = 0, Float = 1, String = 2, Data = 3 };

using Bytes = std::vector<unsigned char>;

// The alternatives follow the type codes, so index() is the type.
using SymbolValue = std::variant<int32_t, double, std::string, Bytes>;

inline SymbolType TypeOf(const SymbolValue& value) { return SymbolType(value.index()); }

inline bool IsNumeric(SymbolType type) { return type == SymbolType::Integer || type == SymbolType::Float; }

inline SymbolValue DefaultValue(SymbolType type) {
  switch (type) {
    case SymbolType::Float: return 0.0;
    case SymbolType::String: return std::string();
    case SymbolType::Data: return Bytes();
    default: return int32_t(0);
  }
}

// A value range as GetRangeA and GetRangeB deliver it.
struct Range {
  double lower = 0;
  double upper = 100;
  bool operator==(const Range&) const = default;
};

// One entry of a symbol's value table: a value and the text shown for it.
struct ValueTableEntry {
  int32_t value = 0;
  std::string text;
  bool operator==(const ValueTableEntry&) const = default;
};

}  // namespace prtview
