/*
 * Provides the Win32 MultiByteToWideChar and WideCharToMultiByte for the ANSI code pages, handled
 * as Windows-1252, and for UTF-8, built on prtwin helpers that convert between 8-bit text and
 * UTF-16 strings. Each entry point checks its arguments and turns a length of -1 into a length
 * that includes the terminator. It converts the whole text and then hands it to CopyOut, which
 * applies the size-query and too-small-buffer rules. Malformed UTF input becomes U+FFFD, and
 * characters with no Windows-1252 byte become '?' or the caller's default.
 */
#include "prtwin/com/text_conversion.h"

#include <cstring>

#include "platform/gdi/font.h"
#include "platform/sys/last_error.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsAnsi(UINT codePage) { return codePage == CP_ACP || codePage == CP_1252; }

char16_t UnicodeFromAnsi(unsigned char byte) {
  return static_cast<char16_t>(prtwin::gdi::Windows1252ToUnicode(byte));
}

// The byte for a character, or -1 when Windows-1252 has none.
int AnsiFromUnicode(char16_t c) {
  // Below 0x80 and in 0xA0–0xFF the byte equals the code unit. Only 0x80–0x9F differ, so those 32
  // bytes are searched for one that maps to c.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (int byte = 0x80; byte < 0xA0; ++byte)
    if (UnicodeFromAnsi(static_cast<unsigned char>(byte)) == c) return byte;
  return -1;
}

void AppendUtf16(std::u16string& out, char32_t c) {
  // Values from 0x10000 up become a surrogate pair. For U+1F600, c - 0x10000 = 0xF600 gives 0xD800
  // + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
  } else {
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
}

void AppendUtf8(std::string& out, char32_t c) {
  // The sequence is one to four bytes, chosen by range. For U+20AC this gives 0xE2, 0x82, 0xAC.
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// One UTF-8 sequence from text[at]; advances `at`. Overlong forms,
// surrogates and truncated sequences give U+FFFD.
char32_t DecodeUtf8(std::string_view text, size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t c = 0;
  char32_t minimum = 0;
  // The lead byte gives the count of continuation bytes, its payload bits and the smallest value
  // that count may encode. A stray continuation byte (0x80–0xBF) or a byte from 0xF8 up falls to
  // the else branch.
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, c = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, c = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, c = lead & 0x07, minimum = 0x10000;
  } else {
    return kReplacement;
  }
  for (int i = 0; i < extra; ++i) {
    // On a missing or non-continuation byte, `at` is left on that byte, so the caller decodes it
    // again as a new lead rather than losing it.
    if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return kReplacement;
    c = (c << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
  }
  // For example, C0 80 decodes to 0, which is below the two-byte minimum of 0x80, so it gives
  // U+FFFD.
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
  return c;
}

// One character from a UTF-16 text; unpaired surrogates give U+FFFD.
char32_t DecodeUtf16(std::u16string_view text, size_t& at) {
  const char16_t c = text[at++];
  if (c < 0xD800 || c > 0xDFFF) return c;
  // Only a high surrogate (D800–DBFF) directly followed by a low one pairs. A lone low surrogate,
  // or a high one at the end or before anything else, yields U+FFFD and consumes just that unit.
  if (c >= 0xDC00 || at >= text.size() || text[at] < 0xDC00 || text[at] > 0xDFFF) return kReplacement;
  const char16_t low = text[at++];
  // D83D DE00 decodes to 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
  return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (low - 0xDC00);
}

// Copies a converted text out by the Win32 rules.
template <class Char>
int CopyOut(const std::basic_string<Char>& converted, Char* output, int outputSize) {
  const int needed = static_cast<int>(converted.size());
  // A zero size is a size query and returns the needed count without writing. Otherwise the whole
  // text must fit, or nothing is copied and 0 is returned. No terminator is added beyond what the
  // converted text holds.
  if (outputSize == 0) return needed;
  if (output == nullptr || outputSize < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(output, converted.data(), converted.size() * sizeof(Char));
  return needed;
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR text, int length, LPWSTR output, int outputSize) {
  // Both calls accept only CP_ACP, CP_1252 and CP_UTF8, and the flags argument is ignored.
  if (text == nullptr || length < -1 || length == 0 || outputSize < 0 || !(IsAnsi(codePage) || codePage == CP_UTF8)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // With -1 the terminator is part of the source, so it is converted and counted in the result.
  const std::string_view source(text, length == -1 ? std::strlen(text) + 1 : static_cast<size_t>(length));
  const std::u16string converted = IsAnsi(codePage) ? prtwin::OleFromAnsi(source) : prtwin::OleFromUtf8(source);
  return CopyOut(converted, output, outputSize);
}

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR text, int length, LPSTR output, int outputSize,
                        LPCSTR defaultChar, BOOL* usedDefault) {
  if (text == nullptr || length < -1 || length == 0 || outputSize < 0 || !(IsAnsi(codePage) || codePage == CP_UTF8)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  size_t sourceLength = static_cast<size_t>(length);
  if (length == -1) {
    sourceLength = 0;
    while (text[sourceLength] != 0) ++sourceLength;
    ++sourceLength;
  }
  const std::u16string_view source(text, sourceLength);
  // The flag is cleared up front, so it reads FALSE for UTF-8 output and is raised only by an ANSI
  // character with no byte.
  if (usedDefault) *usedDefault = FALSE;
  std::string converted;
  if (codePage == CP_UTF8) {
    converted = prtwin::Utf8FromOle(source);
  } else {
    const char fallback = defaultChar ? *defaultChar : '?';
    for (const char16_t c : source) {
      const int byte = AnsiFromUnicode(c);
      if (byte < 0 && usedDefault) *usedDefault = TRUE;
      converted.push_back(byte < 0 ? fallback : static_cast<char>(byte));
    }
  }
  return CopyOut(converted, output, outputSize);
}

namespace prtwin {

std::u16string OleFromAnsi(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (const char c : text) out.push_back(UnicodeFromAnsi(static_cast<unsigned char>(c)));
  return out;
}

std::string AnsiFromOle(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char16_t c : text) {
    const int byte = AnsiFromUnicode(c);
    out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
  }
  return out;
}

std::u16string OleFromUtf8(std::string_view text) {
  std::u16string out;
  // Each UTF-8 byte yields at most one UTF-16 unit, because four-byte forms give two units and
  // failures consume at least one byte. The input size is therefore an upper bound.
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) AppendUtf16(out, DecodeUtf8(text, at));
  return out;
}

std::string Utf8FromOle(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) AppendUtf8(out, DecodeUtf16(text, at));
  return out;
}

}  // namespace prtwin
