/*
 * Implements BSTR allocation on malloc. Each block holds an 8-byte header whose last four bytes
 * store the byte length, then the text, then a zero terminator. The BSTR points at the text, so
 * freeing the string and reading its length both step back by the header.
 */
#include "prtwin/com/bstr.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "prtwin/com/text_conversion.h"

namespace {

// The length prefix sits right before the text; the block starts one more
// word earlier, so the text stays 8-byte aligned as on 64-bit Windows.
constexpr size_t kHeader = 8;
// The stored length is 32 bits, so larger byte counts are refused before any header or terminator
// is added.
constexpr UINT kMaxBytes = std::numeric_limits<uint32_t>::max() - kHeader - sizeof(OLECHAR);

char* BlockOf(BSTR string) { return reinterpret_cast<char*>(string) - kHeader; }

uint32_t& ByteLength(BSTR string) { return *reinterpret_cast<uint32_t*>(BlockOf(string) + kHeader - 4); }

BSTR AllocateBytes(const void* bytes, UINT byteCount) {
  if (byteCount > kMaxBytes) return nullptr;
  char* block = static_cast<char*>(std::malloc(kHeader + byteCount + sizeof(OLECHAR) + 1));
  if (block == nullptr) return nullptr;
  BSTR string = reinterpret_cast<BSTR>(block + kHeader);
  ByteLength(string) = byteCount;
  char* text = block + kHeader;
  if (bytes) {
    std::memcpy(text, bytes, byteCount);
  } else {
    std::memset(text, 0, byteCount);
  }
  // An odd byte length still ends in a whole zero character.
  std::memset(text + byteCount, 0, sizeof(OLECHAR) + 1);
  return string;
}

bool FitsCharacters(UINT length) { return length <= kMaxBytes / sizeof(OLECHAR); }

}  // namespace

BSTR SysAllocString(const OLECHAR* text) {
  if (text == nullptr) return nullptr;
  UINT length = 0;
  while (text[length] != 0) ++length;
  return SysAllocStringLen(text, length);
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  // The length counts characters, so 3 characters take 6 bytes.
  if (!FitsCharacters(length)) return nullptr;
  return AllocateBytes(text, length * static_cast<UINT>(sizeof(OLECHAR)));
}

// The byte length is kept exactly as given, so SysStringLen rounds down: 5 bytes read as 2
// characters.
BSTR SysAllocStringByteLen(LPCSTR bytes, UINT length) { return AllocateBytes(bytes, length); }

INT SysReAllocString(BSTR* string, const OLECHAR* text) {
  if (string == nullptr) return FALSE;
  BSTR copy = SysAllocString(text);
  // A null text yields a null copy, which still counts as success: the old string is freed and
  // replaced by null.
  if (copy == nullptr && text != nullptr) return FALSE;
  SysFreeString(*string);
  *string = copy;
  return TRUE;
}

INT SysReAllocStringLen(BSTR* string, const OLECHAR* text, UINT length) {
  if (string == nullptr) return FALSE;
  BSTR copy = SysAllocStringLen(text, length);
  // On failure, *string keeps its old value; the old string is freed only after the new copy
  // exists.
  if (copy == nullptr) return FALSE;
  SysFreeString(*string);
  *string = copy;
  return TRUE;
}

void SysFreeString(BSTR string) {
  if (string) std::free(BlockOf(string));
}

UINT SysStringLen(BSTR string) { return string ? ByteLength(string) / sizeof(OLECHAR) : 0; }

UINT SysStringByteLen(BSTR string) { return string ? ByteLength(string) : 0; }

namespace prtwin {

BSTR BstrFromOle(std::u16string_view text) {
  // The size is checked before the cast to UINT, so an oversized view is refused rather than
  // truncated.
  if (text.size() > kMaxBytes / sizeof(OLECHAR)) return nullptr;
  return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

BSTR BstrFromAnsi(std::string_view text) { return BstrFromOle(OleFromAnsi(text)); }

// A null BSTR reads as empty text.
std::u16string_view OleView(BSTR string) { return {string ? string : u"", SysStringLen(string)}; }

std::string AnsiFromBstr(BSTR string) { return AnsiFromOle(OleView(string)); }

}  // namespace prtwin
