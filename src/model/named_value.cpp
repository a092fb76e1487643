/*
 * Copies a host's symbol description into a VNamedValue by fixed offsets; a null record gives an
 * empty name, kind 0 and value 0.
 */
#include "model/named_value.h"

#include <cstring>

VNamedValue VNamedValue::Read(const void* record) {
  VNamedValue read;
  if (!record) return read;
  const auto* bytes = static_cast<const char*>(record);
  read.name.assign(bytes, strnlen(bytes, kNameField - 1));
  std::memcpy(&read.valueKind, bytes + kKindOffset, sizeof read.valueKind);
  std::memcpy(&read.value, bytes + kValueOffset, sizeof read.value);
  return read;
}
