#include "model/mem_file.h"

#include <cstdlib>
#include <cstring>

VMemFile::VMemFile(const VMemFile& other) : CMemFile(1024) { *this = other; }

VMemFile& VMemFile::operator=(const VMemFile& other) {
  if (this == &other) return *this;
  Close();
  if (other.mFileSize == 0) return *this;
  // The copy gets a buffer of the source's size; the part beyond the data
  // is zero rather than left unset.
  auto* buffer = static_cast<BYTE*>(std::calloc(1, other.mBufferSize));
  if (buffer == nullptr) return *this;
  std::memcpy(buffer, other.mBuffer, other.mFileSize);
  mBuffer = buffer;
  mAutoDelete = true;
  mGrowBytes = other.mGrowBytes;
  mBufferSize = other.mBufferSize;
  mFileSize = other.mFileSize;
  mPosition = 0;
  return *this;
}

bool VMemFile::operator==(const VMemFile& other) const {
  return mFileSize == other.mFileSize && (mFileSize == 0 || std::memcmp(mBuffer, other.mBuffer, mFileSize) == 0);
}
