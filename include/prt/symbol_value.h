// One value of a host symbol, as it travels between the host, the symbol
// clients and the panel elements. The record has a fixed size of 24 bytes:
// numbers and payloads of up to 22 bytes live inside it; longer strings and
// data live in an external buffer that the value either owns or only refers
// to (the host's own memory, wrapped without copying).
//
// A borrowed buffer is reused by Reserve, SetString and SetData as long as
// the new payload fits its capacity, so only wrap memory you are willing to
// have written again if you set the value later. Assignment never writes into
// a borrowed buffer: the target drops the reference first.
#pragma once

#include <cstddef>
#include <cstdint>

#include "prt/export.h"

class PRT_EXPORT VSymbValue {
 public:
  // Type codes, shared with the host's symbol type codes.
  static constexpr int32_t kTypeInteger = 0;
  static constexpr int32_t kTypeFloat = 1;
  static constexpr int32_t kTypeString = 2;  // text with a terminating zero
  static constexpr int32_t kTypeData = 3;    // bytes of any length, also 0
  static constexpr int32_t kTypeUnknown = 4;

  // Size byte value meaning "the payload area holds an external descriptor".
  static constexpr uint8_t kExternMemoryUsed = 255;
  static constexpr int32_t kInlineSize = 22;

  VSymbValue();  // kTypeUnknown
  explicit VSymbValue(int32_t value);
  explicit VSymbValue(double value);
  // String from `length` bytes of `text`; `type` must be kTypeString. When a
  // zero lies within those bytes the value refers to the caller's text
  // without copying; otherwise it holds a zero-terminated copy of its own.
  VSymbValue(int32_t type, const char* text, int32_t length);
  // Data referring to the caller's `size` bytes; `type` must be kTypeData.
  // Pass bytes held in a char buffer as const void*, or the string form is
  // chosen.
  VSymbValue(int32_t type, const void* bytes, int32_t size);

  VSymbValue(const VSymbValue& other);
  VSymbValue& operator=(const VSymbValue& other);
  ~VSymbValue();

  // Makes room for `size` payload bytes and returns where to write them.
  // Keeps the current buffer (borrowed or owned) when it is large enough.
  unsigned char* Reserve(int32_t size);
  // The text up to its first zero or `maxLength` bytes, whichever is shorter.
  void SetString(const char* text, int32_t maxLength);
  void SetData(const void* bytes, int32_t size);

  int32_t GetType() const { return mType; }
  // Numbers convert between each other; every other type reads as 0.
  int32_t GetInteger() const;
  double GetFloat() const;
  // Always a zero-terminated text: empty for every type but kTypeString.
  const char* GetString() const;
  int32_t GetStringLength() const;
  // The bytes of a kTypeData value, null for every other type.
  const void* GetData() const;
  int32_t GetDataSize() const;
  // Copies the text (empty for non-strings) into `buffer` of `bufferSize`
  // bytes, shortened to fit and zero-terminated; returns the characters
  // copied. Writes nothing when the buffer has no room for a zero.
  int32_t CopyString(char* buffer, int32_t bufferSize) const;

  // Where the payload lives.
  bool IsExternal() const { return mSize == kExternMemoryUsed; }
  // True when the payload's storage belongs to this value: inline, or an
  // external buffer the value allocated and will free.
  bool OwnsBuffer() const;
  // How many payload bytes fit without a new buffer.
  int32_t Capacity() const;

 private:
  // The external descriptor, kept unaligned in the payload area after its
  // first 32-bit word; always read and written whole through Load/Store.
  struct External {
    unsigned char* bytes;
    uint32_t capacity;
    uint32_t inUse;
    bool owns;
  };
  External LoadExternal() const;
  void StoreExternal(const External& external);

  // Payload bytes and how many are in use, wherever they live.
  const unsigned char* PayloadBytes() const;
  int32_t PayloadSize() const;
  bool HoldsTerminatedText() const;

  // Reserve, but hands a buffer that must be freed back through `released`
  // so a caller can still copy from it.
  unsigned char* ReserveKeepingOld(uint32_t size, unsigned char** released);
  void SetBytes(const void* bytes, uint32_t size, int32_t type, bool terminate);
  void MakeBorrowed(const void* bytes, uint32_t capacity, uint32_t inUse, int32_t type);
  // Drops any external buffer (freeing it when owned) and empties the value.
  void Clear(int32_t type);

  unsigned char mPayload[kInlineSize];
  uint8_t mType;
  uint8_t mSize;  // inline bytes in use, or kExternMemoryUsed
};

static_assert(sizeof(VSymbValue) == 24, "VSymbValue is a fixed 24-byte record");
