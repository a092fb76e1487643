// Compound files to and from the in-memory storage tree, through libgsf.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/com/storage_tree.h"

namespace prtwin::com {

// STG_E_FILEALREADYEXISTS for bytes that are no compound file,
// STG_E_DOCFILECORRUPT for a damaged one.
HRESULT ReadCompoundFile(const std::vector<uint8_t>& bytes, StorageNode& root);
// The tree as a compound file. State bits and element times are not kept:
// the writer has no place for them.
HRESULT WriteCompoundFile(const StorageNode& root, std::vector<uint8_t>& bytes);
bool HasCompoundFileSignature(const uint8_t* bytes, size_t size);

}  // namespace prtwin::com
