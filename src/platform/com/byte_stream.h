// IStream over a ByteBuffer: a position of its own, the buffer shared with
// its clones.
#pragma once

#include <memory>
#include <string>

#include "platform/com/byte_buffer.h"
#include "prtwin/com/com_object.h"

namespace prtwin::com {

// Answered by ByteStream only, so GetHGlobalFromStream can tell its own
// streams from others.
inline constexpr IID IID_ByteStream = {0x5E0C2D61, 0x7A3B, 0x4F4E, {0x9C, 0x1D, 0x2B, 0x8F, 0x60, 0x17, 0xA4, 0x3E}};

class ByteStream final : public ComObject<IStream> {
 public:
  // `mode` holds the STGM access bits; a read-only stream refuses writes.
  // A stream of a storage has the element's name.
  ByteStream(std::shared_ptr<ByteBuffer> buffer, DWORD mode, std::u16string name = {});

  ByteBuffer& Buffer() { return *mBuffer; }

  HRESULT Read(void* buffer, ULONG size, ULONG* read) override;
  HRESULT Write(const void* buffer, ULONG size, ULONG* written) override;
  HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override;
  HRESULT SetSize(ULARGE_INTEGER size) override;
  HRESULT CopyTo(IStream* target, ULARGE_INTEGER size, ULARGE_INTEGER* read, ULARGE_INTEGER* written) override;
  HRESULT Commit(DWORD flags) override;
  HRESULT Revert() override;
  HRESULT LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD lockType) override;
  HRESULT UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD lockType) override;
  HRESULT Stat(STATSTG* statistics, DWORD flags) override;
  HRESULT Clone(IStream** clone) override;

 protected:
  void* FindInterface(REFIID iid) override;

 private:
  bool Writable() const { return (mMode & (STGM_WRITE | STGM_READWRITE)) != 0; }

  std::shared_ptr<ByteBuffer> mBuffer;
  DWORD mMode;
  std::u16string mName;
  ULONGLONG mPosition = 0;
};

// The statistics' name as the caller's own copy (CoTaskMemAlloc), or null.
LPOLESTR TaskMemoryName(std::u16string_view name);

}  // namespace prtwin::com
