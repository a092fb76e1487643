// Streams and byte arrays over global memory.
#include "platform/com/byte_stream.h"

namespace {

using prtwin::ComObject;
using prtwin::com::ByteStream;
using prtwin::com::HGlobalBuffer;

// Answered by HGlobalLockBytes only (see IID_ByteStream).
inline constexpr IID IID_HGlobalLockBytes = {
    0x5E0C2D62, 0x7A3B, 0x4F4E, {0x9C, 0x1D, 0x2B, 0x8F, 0x60, 0x17, 0xA4, 0x3E}};

// An ILockBytes that owns an HGlobalBuffer and passes reads, writes and resizing through to it.
class HGlobalLockBytes final : public ComObject<ILockBytes> {
 public:
  explicit HGlobalLockBytes(std::unique_ptr<HGlobalBuffer> buffer) : mBuffer(std::move(buffer)) {}

  HGLOBAL Memory() const { return mBuffer->Memory(); }

  HRESULT ReadAt(ULARGE_INTEGER offset, void* buffer, ULONG size, ULONG* read) override {
    if (buffer == nullptr && size) return STG_E_INVALIDPOINTER;
    // An offset that does not fit size_t reads nothing instead of being truncated; the count
    // reported is whatever the buffer delivered.
    const size_t count = offset.QuadPart > SIZE_MAX ? 0 : mBuffer->ReadAt(offset.QuadPart, buffer, size);
    if (read) *read = static_cast<ULONG>(count);
    return S_OK;
  }
  HRESULT WriteAt(ULARGE_INTEGER offset, const void* buffer, ULONG size, ULONG* written) override {
    if (written) *written = 0;
    if (buffer == nullptr && size) return STG_E_INVALIDPOINTER;
    // The bound is written as a subtraction so that offset + size cannot wrap; written stays 0 on
    // every failure.
    if (offset.QuadPart > SIZE_MAX - size || !mBuffer->WriteAt(offset.QuadPart, buffer, size))
      return STG_E_MEDIUMFULL;
    if (written) *written = size;
    return S_OK;
  }
  HRESULT Flush() override { return S_OK; }
  HRESULT SetSize(ULARGE_INTEGER size) override {
    return size.QuadPart <= SIZE_MAX && mBuffer->Resize(size.QuadPart) ? S_OK : STG_E_MEDIUMFULL;
  }
  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  // Only the type and size are filled in; everything else, the name pointer included, is zeroed,
  // so the caller has nothing to free.
  HRESULT Stat(STATSTG* statistics, DWORD) override {
    if (statistics == nullptr) return STG_E_INVALIDPOINTER;
    *statistics = STATSTG{};
    statistics->type = STGTY_LOCKBYTES;
    statistics->cbSize.QuadPart = mBuffer->Size();
    return S_OK;
  }

 protected:
  void* FindInterface(REFIID iid) override {
    // Answering with the object itself lets GetHGlobalFromILockBytes treat the result as an
    // HGlobalLockBytes.
    if (IsEqualIID(iid, IID_HGlobalLockBytes)) return this;
    return ComObject::FindInterface(iid);
  }

 private:
  std::unique_ptr<HGlobalBuffer> mBuffer;
};

// The caller's block, or a new empty moveable one; either is freed with the
// object only when the caller asks so (else it gets the new block back with
// GetHGlobalFrom...).
std::unique_ptr<HGlobalBuffer> BufferOver(HGLOBAL memory, BOOL deleteOnRelease) {
  // When no block is given, a zero-size moveable one is allocated.
  if (memory == nullptr) memory = GlobalAlloc(GMEM_MOVEABLE, 0);
  if (memory == nullptr) return nullptr;
  return std::make_unique<HGlobalBuffer>(memory, deleteOnRelease != FALSE);
}

}  // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL memory, BOOL deleteOnRelease, IStream** stream) {
  if (stream == nullptr) return E_INVALIDARG;
  std::unique_ptr<HGlobalBuffer> buffer = BufferOver(memory, deleteOnRelease);
  if (buffer == nullptr) return E_OUTOFMEMORY;
  *stream = new ByteStream(std::move(buffer), STGM_READWRITE);
  return S_OK;
}

HRESULT GetHGlobalFromStream(IStream* stream, HGLOBAL* memory) {
  if (stream == nullptr || memory == nullptr) return E_INVALIDARG;
  ByteStream* byteStream = nullptr;
  if (FAILED(stream->QueryInterface(prtwin::com::IID_ByteStream, reinterpret_cast<void**>(&byteStream))))
    return E_INVALIDARG;
  // A ByteStream can sit over other buffer types; only one over an HGlobalBuffer has global memory
  // to hand back, otherwise the result is null with E_INVALIDARG.
  auto* buffer = dynamic_cast<HGlobalBuffer*>(&byteStream->Buffer());
  *memory = buffer ? buffer->Memory() : nullptr;
  // Gives back the reference that QueryInterface added.
  byteStream->Release();
  return buffer ? S_OK : E_INVALIDARG;
}

HRESULT CreateILockBytesOnHGlobal(HGLOBAL memory, BOOL deleteOnRelease, ILockBytes** lockBytes) {
  if (lockBytes == nullptr) return E_INVALIDARG;
  std::unique_ptr<HGlobalBuffer> buffer = BufferOver(memory, deleteOnRelease);
  if (buffer == nullptr) return E_OUTOFMEMORY;
  *lockBytes = new HGlobalLockBytes(std::move(buffer));
  return S_OK;
}

HRESULT GetHGlobalFromILockBytes(ILockBytes* lockBytes, HGLOBAL* memory) {
  if (lockBytes == nullptr || memory == nullptr) return E_INVALIDARG;
  HGlobalLockBytes* own = nullptr;
  // Only this file's lock-bytes answer the private IID, so any other ILockBytes is refused.
  if (FAILED(lockBytes->QueryInterface(IID_HGlobalLockBytes, reinterpret_cast<void**>(&own)))) return E_INVALIDARG;
  *memory = own->Memory();
  own->Release();
  return S_OK;
}
