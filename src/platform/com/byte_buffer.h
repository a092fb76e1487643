// The bytes behind a stream: a vector (the streams of a storage) or a block
// of global memory (CreateStreamOnHGlobal, CreateILockBytesOnHGlobal).
// Streams cloned from one another share their buffer.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "prtwin/com/storage.h"

namespace prtwin::com {

class ByteBuffer {
 public:
  virtual ~ByteBuffer() = default;

  virtual size_t Size() const = 0;
  // New bytes are zero; false when there is no memory for them.
  virtual bool Resize(size_t size) = 0;
  // Copies min(size, Size() - offset) bytes; returns how many.
  virtual size_t ReadAt(size_t offset, void* buffer, size_t size) const = 0;
  // Grows the buffer as needed; false when it cannot grow.
  virtual bool WriteAt(size_t offset, const void* buffer, size_t size) = 0;
};

class VectorBuffer final : public ByteBuffer {
 public:
  // `onChange` runs after every change, so the owner knows it must save.
  explicit VectorBuffer(std::vector<uint8_t> bytes = {}, std::function<void()> onChange = {})
      : mBytes(std::move(bytes)), mOnChange(std::move(onChange)) {}

  const std::vector<uint8_t>& Bytes() const { return mBytes; }
  void SetOnChange(std::function<void()> onChange) { mOnChange = std::move(onChange); }

  size_t Size() const override { return mBytes.size(); }
  bool Resize(size_t size) override;
  size_t ReadAt(size_t offset, void* buffer, size_t size) const override;
  bool WriteAt(size_t offset, const void* buffer, size_t size) override;

 private:
  void Changed() {
    if (mOnChange) mOnChange();
  }

  std::vector<uint8_t> mBytes;
  std::function<void()> mOnChange;
};

class HGlobalBuffer final : public ByteBuffer {
 public:
  HGlobalBuffer(HGLOBAL memory, bool freeOnRelease) : mMemory(memory), mFreeOnRelease(freeOnRelease) {}
  ~HGlobalBuffer() override;
  HGlobalBuffer(const HGlobalBuffer&) = delete;
  HGlobalBuffer& operator=(const HGlobalBuffer&) = delete;

  HGLOBAL Memory() const { return mMemory; }

  size_t Size() const override { return GlobalSize(mMemory); }
  bool Resize(size_t size) override;
  size_t ReadAt(size_t offset, void* buffer, size_t size) const override;
  bool WriteAt(size_t offset, const void* buffer, size_t size) override;

 private:
  HGLOBAL mMemory;
  bool mFreeOnRelease;
};

}  // namespace prtwin::com
