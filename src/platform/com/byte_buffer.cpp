/*
 * Implements the two ByteBuffer backings. One is a vector that reports each change to its owner.
 * The other is a global-memory block that is locked only while each copy runs.
 */
#include "platform/com/byte_buffer.h"

#include <cstring>
#include <algorithm>
#include <new>
#include <stdexcept>

namespace prtwin::com {

namespace {

size_t Available(size_t total, size_t offset, size_t wanted) {
  // An offset at or past the end gives 0; for example, total 10, offset 8 and wanted 5 give 2.
  return offset >= total ? 0 : std::min(wanted, total - offset);
}

}  // namespace

bool VectorBuffer::Resize(size_t size) {
  // Allocation failures become false, so callers can report them as a result code.
  try {
    mBytes.resize(size);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  Changed();
  return true;
}

size_t VectorBuffer::ReadAt(size_t offset, void* buffer, size_t size) const {
  const size_t count = Available(mBytes.size(), offset, size);
  if (count) std::memcpy(buffer, mBytes.data() + offset, count);
  return count;
}

bool VectorBuffer::WriteAt(size_t offset, const void* buffer, size_t size) {
  if (size == 0) return true;
  // Refuses an offset plus size that wraps around.
  if (offset + size < offset) return false;
  if (offset + size > mBytes.size() && !Resize(offset + size)) return false;
  std::memcpy(mBytes.data() + offset, buffer, size);
  Changed();
  return true;
}

HGlobalBuffer::~HGlobalBuffer() {
  // Frees the memory only when ownership was given to this buffer.
  if (mFreeOnRelease) GlobalFree(mMemory);
}

bool HGlobalBuffer::Resize(size_t size) {
  if (size == Size()) return true;
  HGLOBAL resized = GlobalReAlloc(mMemory, size, GMEM_MOVEABLE | GMEM_ZEROINIT);
  if (resized == nullptr) return false;
  mMemory = resized;
  return true;
}

size_t HGlobalBuffer::ReadAt(size_t offset, void* buffer, size_t size) const {
  const size_t count = Available(Size(), offset, size);
  if (count == 0) return 0;
  const auto* data = static_cast<const uint8_t*>(GlobalLock(mMemory));
  // A failed lock reads as zero bytes.
  if (data == nullptr) return 0;
  std::memcpy(buffer, data + offset, count);
  GlobalUnlock(mMemory);
  return count;
}

bool HGlobalBuffer::WriteAt(size_t offset, const void* buffer, size_t size) {
  if (size == 0) return true;
  if (offset + size < offset) return false;
  // The buffer grows before it is locked, since the lock covers only the current size.
  if (offset + size > Size() && !Resize(offset + size)) return false;
  auto* data = static_cast<uint8_t*>(GlobalLock(mMemory));
  if (data == nullptr) return false;
  std::memcpy(data + offset, buffer, size);
  GlobalUnlock(mMemory);
  return true;
}

}  // namespace prtwin::com
