/*
 * Implements IStream on a shared ByteBuffer. Each stream object keeps only its own position, mode
 * and name, while Read, Write and SetSize go to the buffer, so clones see each other's writes.
 * Seeking past the end is allowed: a later write there grows the buffer with zero bytes, and a
 * read there returns nothing.
 */
#include "platform/com/byte_stream.h"

#include <cstring>
#include <limits>
#include <vector>

namespace prtwin::com {

namespace {

// CopyTo moves the bytes in pieces of this size.
constexpr ULONG kCopyChunk = 64 * 1024;

}  // namespace

LPOLESTR TaskMemoryName(std::u16string_view name) {
  // The caller frees the copy with CoTaskMemFree.
  auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc((name.size() + 1) * sizeof(OLECHAR)));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, name.data(), name.size() * sizeof(OLECHAR));
  copy[name.size()] = 0;
  return copy;
}

ByteStream::ByteStream(std::shared_ptr<ByteBuffer> buffer, DWORD mode, std::u16string name)
    : mBuffer(std::move(buffer)), mMode(mode), mName(std::move(name)) {}

void* ByteStream::FindInterface(REFIID iid) {
  if (IsEqualIID(iid, IID_ByteStream)) return this;
  return ComObject::FindInterface(iid);
}

HRESULT ByteStream::Read(void* buffer, ULONG size, ULONG* read) {
  if (buffer == nullptr && size) return STG_E_INVALIDPOINTER;
  // A position beyond size_t cannot be passed to the buffer, so it reads nothing. Reading at or
  // past the end returns S_OK with zero bytes.
  const size_t count = mPosition > std::numeric_limits<size_t>::max() ? 0 : mBuffer->ReadAt(mPosition, buffer, size);
  mPosition += count;
  if (read) *read = static_cast<ULONG>(count);
  return S_OK;
}

HRESULT ByteStream::Write(const void* buffer, ULONG size, ULONG* written) {
  // Set to zero first, so every failure reports nothing written.
  if (written) *written = 0;
  if (buffer == nullptr && size) return STG_E_INVALIDPOINTER;
  if (!Writable()) return STG_E_ACCESSDENIED;
  // Also refuses a position whose end would wrap size_t.
  if (mPosition > std::numeric_limits<size_t>::max() - size || !mBuffer->WriteAt(mPosition, buffer, size))
    return STG_E_MEDIUMFULL;
  mPosition += size;
  if (written) *written = size;
  return S_OK;
}

HRESULT ByteStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) {
  LONGLONG base = 0;
  switch (origin) {
    case STREAM_SEEK_SET: base = 0; break;
    case STREAM_SEEK_CUR: base = static_cast<LONGLONG>(mPosition); break;
    case STREAM_SEEK_END: base = static_cast<LONGLONG>(mBuffer->Size()); break;
    default: return STG_E_INVALIDFUNCTION;
  }
  LONGLONG target = 0;
  // Negative or overflowing targets fail and leave the position unchanged. For example, position
  // 10 with a move of -4 from the current position gives 6.
  if (__builtin_add_overflow(base, move.QuadPart, &target) || target < 0) return STG_E_SEEKERROR;
  mPosition = static_cast<ULONGLONG>(target);
  if (newPosition) newPosition->QuadPart = mPosition;
  return S_OK;
}

HRESULT ByteStream::SetSize(ULARGE_INTEGER size) {
  if (!Writable()) return STG_E_ACCESSDENIED;
  // Shrinking does not move the position; reads past the new end return nothing.
  if (size.QuadPart > std::numeric_limits<size_t>::max() || !mBuffer->Resize(size.QuadPart)) return STG_E_MEDIUMFULL;
  return S_OK;
}

HRESULT ByteStream::CopyTo(IStream* target, ULARGE_INTEGER size, ULARGE_INTEGER* read, ULARGE_INTEGER* written) {
  if (target == nullptr) return STG_E_INVALIDPOINTER;
  ULONGLONG totalRead = 0;
  ULONGLONG totalWritten = 0;
  std::vector<uint8_t> chunk;
  HRESULT hr = S_OK;
  while (totalRead < size.QuadPart) {
    // Copies in pieces of at most 64 KiB, so copying 100000 bytes takes 65536 and then 34464.
    const ULONG wanted = static_cast<ULONG>(std::min<ULONGLONG>(kCopyChunk, size.QuadPart - totalRead));
    chunk.resize(wanted);
    ULONG got = 0;
    Read(chunk.data(), wanted, &got);
    // Stops at the end of this stream; reaching it early is not an error.
    if (got == 0) break;
    totalRead += got;
    ULONG put = 0;
    hr = target->Write(chunk.data(), got, &put);
    totalWritten += put;
    // A failing target stops the copy and its result is returned, while the bytes already read
    // stay counted as read.
    if (FAILED(hr)) break;
  }
  if (read) read->QuadPart = totalRead;
  if (written) written->QuadPart = totalWritten;
  return hr;
}

HRESULT ByteStream::Commit(DWORD) { return S_OK; }

HRESULT ByteStream::Revert() { return S_OK; }

// Memory has no one to lock it against.
HRESULT ByteStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return STG_E_INVALIDFUNCTION; }

HRESULT ByteStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return STG_E_INVALIDFUNCTION; }

HRESULT ByteStream::Stat(STATSTG* statistics, DWORD flags) {
  if (statistics == nullptr) return STG_E_INVALIDPOINTER;
  *statistics = STATSTG{};
  if (!mName.empty() && (flags & STATFLAG_NONAME) == 0) {
    statistics->pwcsName = TaskMemoryName(mName);
    if (statistics->pwcsName == nullptr) return STG_E_INSUFFICIENTMEMORY;
  }
  statistics->type = STGTY_STREAM;
  statistics->cbSize.QuadPart = mBuffer->Size();
  statistics->grfMode = mMode;
  return S_OK;
}

HRESULT ByteStream::Clone(IStream** clone) {
  if (clone == nullptr) return STG_E_INVALIDPOINTER;
  // The clone shares the buffer and starts at this stream's position, then moves independently.
  auto* copy = new ByteStream(mBuffer, mMode, mName);
  copy->mPosition = mPosition;
  *clone = copy;
  return S_OK;
}

}  // namespace prtwin::com
