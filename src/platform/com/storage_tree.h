// The in-memory form of a compound file: storages holding named elements,
// each a storage or a stream. Names compare without regard to case, as in
// the file's directory.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/com/byte_buffer.h"
#include "prtwin/com/storage.h"

namespace prtwin::com {

struct ElementNameLess {
  bool operator()(const std::u16string& a, const std::u16string& b) const;
};

struct StorageNode;

struct StorageElement {
  std::shared_ptr<StorageNode> storage;  // exactly one of the two is set
  std::shared_ptr<VectorBuffer> stream;
  FILETIME created{};
  FILETIME accessed{};
  FILETIME modified{};
};

struct StorageNode {
  CLSID clsid{};
  DWORD stateBits = 0;
  std::map<std::u16string, StorageElement, ElementNameLess> elements;
};

// At most 31 characters, none of '/', '\', ':', '!'.
bool IsValidElementName(std::u16string_view name);

}  // namespace prtwin::com
