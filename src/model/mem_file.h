// VMemFile: a memory file with value semantics, for the persisted state of
// hosted controls, which is copied between the property store and the
// elements.
#pragma once

#include "platform/framework/mem_file.h"

class VMemFile : public CMemFile {
 public:
  explicit VMemFile(UINT growBytes = 1024) : CMemFile(growBytes) {}
  VMemFile(BYTE* buffer, UINT bufferSize, UINT growBytes = 0) : CMemFile(buffer, bufferSize, growBytes) {}
  VMemFile(const VMemFile& other);
  VMemFile& operator=(const VMemFile& other);

  // Files holding the same bytes are equal, whatever room their buffers
  // have left; so a copy always equals its source.
  bool operator==(const VMemFile& other) const;
  bool operator!=(const VMemFile& other) const { return !(*this == other); }

  // Only names the file; nothing is opened.
  void SetFilePath(const char* path) override { CFile::SetFilePath(path); }

  const BYTE* Data() const { return mBuffer; }
};
