/*
 * Holds one tagged value (a 32-bit integer, a double, a terminated string or a byte block) in a
 * fixed payload area, with the type and size bytes directly after it. Short strings and data live
 * inline; longer ones go to a heap buffer whose descriptor (pointer, capacity, bytes in use, owns
 * flag) is packed into the payload, and the code sets mSize to kExternMemoryUsed whenever it
 * switches to such a buffer. The text and data constructors can borrow the caller's memory without
 * copying, so such a value is valid only while that memory is. String and data writes all go
 * through ReserveKeepingOld and SetBytes; Clear frees an owned buffer, as do Reserve and SetBytes
 * once it has been replaced.
 */
#include "prt/symbol_value.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "support/error_report.h"

static constexpr const char* kSourceUnit = "symbval";

namespace {

// The external descriptor follows the first 32-bit word of the payload area.
// With 64-bit pointers the pointer is not aligned, hence memcpy throughout.
constexpr size_t kPointerOffset = 4;
// On a 64-bit build the descriptor takes bytes 4 to 11 (pointer), 12 to 15 (capacity), 16 to 19
// (bytes in use) and byte 20 (owns flag), so the payload area must be longer than 20 bytes.
constexpr size_t kCapacityOffset = kPointerOffset + sizeof(unsigned char*);
constexpr size_t kInUseOffset = kCapacityOffset + sizeof(uint32_t);
constexpr size_t kOwnsOffset = kInUseOffset + sizeof(uint32_t);
static_assert(kOwnsOffset < size_t(VSymbValue::kInlineSize), "the descriptor fits the payload area");

// Negative sizes count as empty rather than wrapping to a huge unsigned length.
uint32_t NonNegative(int32_t size) { return size > 0 ? uint32_t(size) : 0; }

template <typename T>
T ReadUnaligned(const unsigned char* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// Truncates toward zero; out-of-range values saturate and NaN reads as 0.
int32_t TruncateToInteger(double value) {
  if (std::isnan(value)) return 0;
  // 2147483648.0 is the first double above INT32_MAX. The lower bound lets values such as
  // -2147483648.7 through, and they truncate toward zero to INT32_MIN itself.
  if (value >= 2147483648.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483649.0) return std::numeric_limits<int32_t>::min();
  return int32_t(value);
}

}  // namespace

// A zeroed payload, unknown type and size 0 make up the empty inline state that Clear also
// restores; every other constructor starts from it.
VSymbValue::VSymbValue() : mPayload{}, mType(kTypeUnknown), mSize(0) {
  static_assert(offsetof(VSymbValue, mType) == size_t(kInlineSize), "type byte follows the payload area");
  static_assert(offsetof(VSymbValue, mSize) == size_t(kInlineSize) + 1, "size byte follows the type byte");
}

VSymbValue::VSymbValue(int32_t value) : VSymbValue() {
  mType = kTypeInteger;
  std::memcpy(mPayload, &value, sizeof value);
}

VSymbValue::VSymbValue(double value) : VSymbValue() {
  mType = kTypeFloat;
  std::memcpy(mPayload, &value, sizeof value);
}

VSymbValue::VSymbValue(int32_t type, const char* text, int32_t length) : VSymbValue() {
  PRT_ASSERT(type==kTypeString);
  const uint32_t n = text ? NonNegative(length) : 0;
  // Borrowing needs a terminator inside the first length bytes. For "ab\0xy" with length 5 the
  // terminator sits at index 2, so the capacity is 5, the bytes in use are 3 and GetStringLength
  // reads 2.
  if (const void* zero = n ? std::memchr(text, 0, n) : nullptr) {
    const auto terminatorIndex = uint32_t(static_cast<const char*>(zero) - text);
    MakeBorrowed(text, n, terminatorIndex + 1, kTypeString);
  } else {
    // No terminator within the caller's bytes: keep a terminated copy.
    SetBytes(text, n, kTypeString, true);
  }
}

VSymbValue::VSymbValue(int32_t type, const void* bytes, int32_t size) : VSymbValue() {
  PRT_ASSERT(type==kTypeData);
  const uint32_t n = bytes ? NonNegative(size) : 0;
  // Data is always borrowed, with capacity and bytes in use both equal to the caller's size; a
  // null pointer borrows zero bytes.
  MakeBorrowed(bytes, n, n, kTypeData);
}

// Delegating first leaves a zeroed inline value, so the assignment below never reads an
// uninitialised descriptor.
VSymbValue::VSymbValue(const VSymbValue& other) : VSymbValue() { *this = other; }

VSymbValue& VSymbValue::operator=(const VSymbValue& other) {
  if (this == &other) return *this;
  // The copy goes into storage of our own, never into memory we only borrow.
  if (!OwnsBuffer()) Clear(kTypeUnknown);
  switch (other.mType) {
    case kTypeInteger:
    case kTypeFloat:
      // Clear frees any owned buffer and sets the new type. The eight bytes copied cover a double
      // and also an integer's four.
      Clear(other.mType);
      std::memcpy(mPayload, other.mPayload, sizeof(double));
      break;
    case kTypeString:
      // Going through GetString means a source that is not terminated text copies as an empty
      // string; SetString reuses this value's buffer when it is large enough.
      SetString(other.GetString(), other.GetStringLength());
      break;
    case kTypeData:
      SetData(other.GetData(), other.GetDataSize());
      break;
    default:
      Clear(kTypeUnknown);
      break;
  }
  return *this;
}

VSymbValue::~VSymbValue() { Clear(kTypeUnknown); }

unsigned char* VSymbValue::Reserve(int32_t size) {
  unsigned char* released = nullptr;
  // An owned buffer that was too small is handed back and freed here. Its contents are not carried
  // over, and the type byte stays as it was.
  unsigned char* where = ReserveKeepingOld(NonNegative(size), &released);
  delete[] released;
  return where;
}

void VSymbValue::SetString(const char* text, int32_t maxLength) {
  // strnlen stops at the first zero or at maxLength, whichever comes first, so an unterminated
  // source is read no further than maxLength bytes.
  const uint32_t length = text ? uint32_t(strnlen(text, NonNegative(maxLength))) : 0;
  SetBytes(text, length, kTypeString, true);
}

void VSymbValue::SetData(const void* bytes, int32_t size) {
  SetBytes(bytes, bytes ? NonNegative(size) : 0, kTypeData, false);
}

int32_t VSymbValue::GetInteger() const {
  if (mType == kTypeInteger) return ReadUnaligned<int32_t>(mPayload);
  // A float converts through TruncateToInteger, so 3.9 gives 3 and -3.9 gives -3; strings and data
  // read as 0.
  if (mType == kTypeFloat) return TruncateToInteger(GetFloat());
  return 0;
}

double VSymbValue::GetFloat() const {
  if (mType == kTypeFloat) return ReadUnaligned<double>(mPayload);
  if (mType == kTypeInteger) return double(GetInteger());
  return 0.0;
}

const char* VSymbValue::GetString() const {
  return HoldsTerminatedText() ? reinterpret_cast<const char*>(PayloadBytes()) : "";
}

// The trailing terminator counts among the bytes in use, so six bytes in use mean a length of 5.
int32_t VSymbValue::GetStringLength() const { return HoldsTerminatedText() ? PayloadSize() - 1 : 0; }

const void* VSymbValue::GetData() const { return mType == kTypeData ? PayloadBytes() : nullptr; }

int32_t VSymbValue::GetDataSize() const { return mType == kTypeData ? PayloadSize() : 0; }

int32_t VSymbValue::CopyString(char* buffer, int32_t bufferSize) const {
  if (!buffer || bufferSize < 1) return 0;
  // Example: with bufferSize 4 and a 6-character string, 3 characters are copied, the terminator
  // goes to index 3, and the result is 3.
  const int32_t count = std::min(GetStringLength(), bufferSize - 1);
  std::memcpy(buffer, GetString(), size_t(count));
  buffer[count] = '\0';
  return count;
}

// An inline value always counts as owning its storage; only an external buffer consults the flag.
bool VSymbValue::OwnsBuffer() const { return !IsExternal() || LoadExternal().owns; }

int32_t VSymbValue::Capacity() const { return IsExternal() ? int32_t(LoadExternal().capacity) : kInlineSize; }

VSymbValue::External VSymbValue::LoadExternal() const {
  External external;
  external.bytes = ReadUnaligned<unsigned char*>(mPayload + kPointerOffset);
  external.capacity = ReadUnaligned<uint32_t>(mPayload + kCapacityOffset);
  external.inUse = ReadUnaligned<uint32_t>(mPayload + kInUseOffset);
  external.owns = mPayload[kOwnsOffset] != 0;
  return external;
}

void VSymbValue::StoreExternal(const External& external) {
  std::memcpy(mPayload + kPointerOffset, &external.bytes, sizeof external.bytes);
  std::memcpy(mPayload + kCapacityOffset, &external.capacity, sizeof external.capacity);
  std::memcpy(mPayload + kInUseOffset, &external.inUse, sizeof external.inUse);
  mPayload[kOwnsOffset] = external.owns ? 1 : 0;
}

const unsigned char* VSymbValue::PayloadBytes() const { return IsExternal() ? LoadExternal().bytes : mPayload; }

int32_t VSymbValue::PayloadSize() const { return IsExternal() ? int32_t(LoadExternal().inUse) : mSize; }

// Only a text whose last byte in use is its terminator is handed out; any
// other state (a bare Reserve on a string) reads as empty, so callers never
// run past the buffer.
bool VSymbValue::HoldsTerminatedText() const {
  if (mType != kTypeString) return false;
  const int32_t size = PayloadSize();
  return size > 0 && PayloadBytes()[size - 1] == 0;
}

// Makes room for size bytes, records that size as in use and returns where to write; it never
// copies existing contents. An external buffer with enough capacity is reused as it is. Otherwise
// an owned buffer is passed out through released rather than freed, so the caller can still copy
// from it. The value then moves inline when size fits kInlineSize, or else to a new owned buffer
// of exactly size bytes.
unsigned char* VSymbValue::ReserveKeepingOld(uint32_t size, unsigned char** released) {
  if (IsExternal()) {
    External external = LoadExternal();
    if (size <= external.capacity) {
      external.inUse = size;
      StoreExternal(external);
      return external.bytes;
    }
    // Too small: leave a borrowed buffer untouched, hand an owned one back.
    if (external.owns) *released = external.bytes;
    // Resetting mSize leaves external mode before the inline or new-buffer branch below decides.
    mSize = 0;
  }
  if (size <= uint32_t(kInlineSize)) {
    mSize = uint8_t(size);
    return mPayload;
  }
  const External external{new unsigned char[size], size, size, true};
  mSize = kExternMemoryUsed;
  StoreExternal(external);
  return external.bytes;
}

void VSymbValue::SetBytes(const void* bytes, uint32_t size, int32_t type, bool terminate) {
  unsigned char* released = nullptr;
  // One extra byte holds a string's terminator, so a 3-character text reserves 4 bytes.
  unsigned char* where = ReserveKeepingOld(size + (terminate ? 1 : 0), &released);
  // The source may lie in the buffer being reused or replaced.
  if (size > 0) std::memmove(where, bytes, size);
  if (terminate) where[size] = 0;
  mType = uint8_t(type);
  // The old buffer is freed only after the memmove, because the source may lie in it.
  delete[] released;
}

// Stores a non-owning descriptor, which Clear and the assignment operator never free.
void VSymbValue::MakeBorrowed(const void* bytes, uint32_t capacity, uint32_t inUse, int32_t type) {
  mType = uint8_t(type);
  mSize = kExternMemoryUsed;
  StoreExternal(External{static_cast<unsigned char*>(const_cast<void*>(bytes)), capacity, inUse, false});
}

void VSymbValue::Clear(int32_t type) {
  if (IsExternal()) {
    const External external = LoadExternal();
    if (external.owns) delete[] external.bytes;
  }
  // Zeroing the payload also wipes the old descriptor's pointer and owns flag.
  std::memset(mPayload, 0, sizeof mPayload);
  mType = uint8_t(type);
  mSize = 0;
}
