// The symbol file: one symbol per line, declaring what the embedded store
// serves before any panel asks.
//
//   # name        type     initial  range A   range B   value table
//   EnvVar:Speed  float    12.5     0 250     0 300
//   EnvVar:Gear   integer  1        0 5                 { 0 Neutral 1 "First gear" }
//   EnvVar:Label  string   "hello world"
//   EnvVar:Frame  data     "01 02 FF"
//
// Name and type are required; the rest is optional from the right. Ranges
// are a lower and an upper bound; range A defaults to 0..100, range B to
// range A. Only integer and float symbols have ranges and value tables.
// "#" at the start of a word begins a comment; blank lines are skipped.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "symbol_value.h"

namespace prtview {

struct SymbolDeclaration {
  std::string name;
  SymbolValue initial;  // its alternative is the symbol's type
  Range rangeA;
  Range rangeB;
  std::vector<ValueTableEntry> valueTable;
  int line = 0;
};

// The longest symbol name the runtime passes (it cuts longer references).
constexpr size_t kMaxSymbolName = 99;
// Longer lines are refused without being held.
constexpr size_t kMaxSymbolFileLine = 65536;

// Both throw Error with "FILE:LINE: what is wrong" (or "FILE: ..." when the
// file cannot be read). Only a regular file is read: a FIFO or a device
// named instead is refused.
std::vector<SymbolDeclaration> ReadSymbolFile(const std::string& path);
std::vector<SymbolDeclaration> ParseSymbolFile(std::istream& in, const std::string& fileName);

}  // namespace prtview
