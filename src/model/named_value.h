// The symbol description a host hands to a symbol client's NotifyElements:
// the symbol's name as zero-terminated text at its start, the value kind
// (0 integer, 1 float) at byte 512 and the value at byte 520.
#pragma once

#include <cstdint>
#include <string>

#include "prt/host_interfaces.h"

struct VNamedValue {
  static constexpr size_t kNameField = kSymbolDescriptionKindOffset;
  static constexpr size_t kKindOffset = kSymbolDescriptionKindOffset;
  static constexpr size_t kValueOffset = kSymbolDescriptionValueOffset;
  static constexpr size_t kRecordSize = kSymbolDescriptionValueOffset + sizeof(double);

  // Reads a description; a name that does not end within its field is cut.
  static VNamedValue Read(const void* record);

  std::string name;
  int32_t valueKind = 0;
  double value = 0.0;
};
