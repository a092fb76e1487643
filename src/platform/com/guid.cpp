/*
 * Reads and writes GUIDs in the 38-character braced form and exposes this through the COM text
 * functions and the prtwin helpers. ParseGuid is a template, so the same checks serve char and
 * OLECHAR text. The COM entry points set GUID_NULL on failure, while GuidFromText leaves the
 * caller's GUID untouched.
 */
#include <cstdio>
#include <cstring>

#include "prtwin/com/com_base.h"

namespace {

constexpr int kBracedLength = 38;

int HexDigit(unsigned c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

// Reads `digits` hexadecimal digits from text[at...]; false on any other character.
template <class Char>
bool ReadHex(const Char* text, int at, int digits, uint32_t& value) {
  value = 0;
  // Eight digits fill the 32 bits exactly, so no value overflows.
  for (int i = 0; i < digits; ++i) {
    const int digit = HexDigit(static_cast<unsigned>(text[at + i]));
    if (digit < 0) return false;
    value = (value << 4) | static_cast<uint32_t>(digit);
  }
  return true;
}

// The braced form: {8-4-4-4-12}, nothing after the closing brace.
template <class Char>
bool ParseGuid(const Char* text, GUID& guid) {
  if (text == nullptr) return false;
  // Each of the first 38 characters is checked for a terminator before any fixed index is read, so
  // a short string is never read past its end.
  for (int i = 0; i < kBracedLength; ++i)
    if (text[i] == 0) return false;
  if (text[kBracedLength] != 0 || text[0] != '{' || text[37] != '}') return false;
  if (text[9] != '-' || text[14] != '-' || text[19] != '-' || text[24] != '-') return false;
  uint32_t value = 0;
  if (!ReadHex(text, 1, 8, value)) return false;
  guid.Data1 = value;
  if (!ReadHex(text, 10, 4, value)) return false;
  guid.Data2 = static_cast<uint16_t>(value);
  if (!ReadHex(text, 15, 4, value)) return false;
  guid.Data3 = static_cast<uint16_t>(value);
  // Data4's first two bytes come before the dash at 24 and the other six follow it, each two hex
  // digits wide.
  constexpr int kByteAt[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (int i = 0; i < 8; ++i) {
    if (!ReadHex(text, kByteAt[i], 2, value)) return false;
    guid.Data4[i] = static_cast<uint8_t>(value);
  }
  return true;
}

HRESULT GuidFromOleText(LPCOLESTR text, GUID* guid) {
  if (guid == nullptr) return E_INVALIDARG;
  if (ParseGuid(text, *guid)) return S_OK;
  *guid = GUID_NULL;
  return CO_E_CLASSSTRING;
}

}  // namespace

HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid) { return GuidFromOleText(text, clsid); }

HRESULT IIDFromString(LPCOLESTR text, LPIID iid) { return GuidFromOleText(text, iid); }

int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int size) {
  // The buffer must hold 38 characters plus the terminator, and the returned count includes the
  // terminator.
  if (buffer == nullptr || size < kBracedLength + 1) return 0;
  char text[kBracedLength + 1];
  prtwin::GuidToText(guid, text);
  for (int i = 0; i <= kBracedLength; ++i) buffer[i] = static_cast<OLECHAR>(text[i]);
  return kBracedLength + 1;
}

namespace prtwin {

bool GuidFromText(const char* text, GUID* guid) {
  // Parsing into a local keeps *guid unchanged when the text is refused.
  GUID parsed{};
  if (guid == nullptr || !ParseGuid(text, parsed)) return false;
  *guid = parsed;
  return true;
}

void GuidToText(REFGUID guid, char (&buffer)[39]) {
  std::snprintf(buffer, sizeof buffer, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.Data1,
                guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4],
                guid.Data4[5], guid.Data4[6], guid.Data4[7]);
}

}  // namespace prtwin
