/*
 * Keeps a file's bytes in one buffer: Write and SetLength make room through GrowFile, which rounds
 * up to whole growth steps and zero-fills the new room, while Read and Seek move a position that
 * may lie past the end. A buffer from Attach stays the caller's until the first growth copies it
 * into one the file owns and Close frees.
 */
#include "platform/framework/mem_file.h"

#include <cstdlib>
#include <cstring>
#include <limits>

CMemFile::CMemFile(UINT growBytes) : mGrowBytes(growBytes) {}

CMemFile::CMemFile(BYTE* buffer, UINT bufferSize, UINT growBytes) : mGrowBytes(growBytes) {
  Attach(buffer, bufferSize, growBytes);
}

CMemFile::~CMemFile() { Close(); }

void CMemFile::Attach(BYTE* buffer, UINT bufferSize, UINT growBytes) {
  Close();
  mBuffer = buffer;
  mBufferSize = buffer ? bufferSize : 0;
  mGrowBytes = growBytes;
  // A fixed buffer is all file; a growable one starts empty, so writes fill it from its start.
  mFileSize = growBytes == 0 ? mBufferSize : 0;
  mAutoDelete = false;
}

BYTE* CMemFile::Detach() {
  BYTE* buffer = mBuffer;
  mBuffer = nullptr;
  mAutoDelete = true;
  Close();
  return buffer;
}

void CMemFile::Close() {
  if (mAutoDelete) std::free(mBuffer);
  mBuffer = nullptr;
  mBufferSize = mFileSize = mPosition = 0;
  mAutoDelete = true;
}

bool CMemFile::GrowFile(uint64_t size) {
  if (size <= mBufferSize) return true;
  if (mGrowBytes == 0) return false;
  // Rounds up to whole steps: 1500 bytes in steps of 1024 take 2 steps, so 2048 bytes.
  const uint64_t steps = (size + mGrowBytes - 1) / mGrowBytes;
  if (steps > std::numeric_limits<uint64_t>::max() / mGrowBytes) return false;
  const uint64_t newSize = steps * mGrowBytes;
  if (newSize > std::numeric_limits<size_t>::max()) return false;
  // A caller's buffer is copied, never reallocated or freed.
  auto* grown = static_cast<BYTE*>(mAutoDelete ? std::realloc(mBuffer, newSize) : std::malloc(newSize));
  if (grown == nullptr) return false;
  if (!mAutoDelete && mBuffer) std::memcpy(grown, mBuffer, mFileSize);
  std::memset(grown + mBufferSize, 0, newSize - mBufferSize);
  // The caller's bytes past the file's end were not copied into the new block, so they are zeroed
  // as well.
  if (!mAutoDelete) std::memset(grown + mFileSize, 0, mBufferSize - mFileSize);
  mBuffer = grown;
  mBufferSize = newSize;
  mAutoDelete = true;
  return true;
}

UINT CMemFile::Read(void* buffer, UINT count) {
  if (mPosition >= mFileSize || buffer == nullptr) return 0;
  const uint64_t available = mFileSize - mPosition;
  // Clamped to what remains: with 10 bytes and the position at 8, a count of 5 reads 2.
  const UINT read = available < count ? static_cast<UINT>(available) : count;
  std::memcpy(buffer, mBuffer + mPosition, read);
  mPosition += read;
  return read;
}

bool CMemFile::Write(const void* buffer, UINT count) {
  if (count == 0) return true;
  if (buffer == nullptr || !GrowFile(mPosition + count)) return false;
  std::memcpy(mBuffer + mPosition, buffer, count);
  mPosition += count;
  if (mPosition > mFileSize) mFileSize = mPosition;
  return true;
}

int64_t CMemFile::Seek(int64_t offset, UINT from) {
  int64_t base = 0;
  if (from == current) base = static_cast<int64_t>(mPosition);
  if (from == end) base = static_cast<int64_t>(mFileSize);
  int64_t target = 0;
  // A mode past end, an overflowing sum or a target before 0 fails without moving; a target past
  // the end is allowed.
  if (from > end || __builtin_add_overflow(base, offset, &target) || target < 0) return -1;
  mPosition = static_cast<uint64_t>(target);
  return target;
}

bool CMemFile::SetLength(uint64_t length) {
  if (!GrowFile(length)) return false;
  if (length > mFileSize) std::memset(mBuffer + mFileSize, 0, length - mFileSize);
  mFileSize = length;
  if (mPosition > length) mPosition = length;
  return true;
}
