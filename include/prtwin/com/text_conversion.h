// Conversions between 8-bit text and the 16-bit text of COM. The runtime's
// 8-bit text is Windows-1252 (the ANSI code page here); UTF-8 is offered for
// libraries that speak it.
#pragma once

#include <string>
#include <string_view>

#include "prtwin/com/com_base.h"

typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;

constexpr UINT CP_ACP = 0;  // Windows-1252
constexpr UINT CP_1252 = 1252;
constexpr UINT CP_UTF8 = 65001;

// With the Win32 rules: a length of -1 converts through the terminating zero
// (and counts it); an output size of 0 returns the size needed; an output too
// small fails with ERROR_INSUFFICIENT_BUFFER. Unknown code pages fail with
// ERROR_INVALID_PARAMETER. Characters Windows-1252 lacks become `defaultChar`
// ("?" when null) and set *usedDefault.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR output, int outputSize);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int length, LPSTR output, int outputSize,
                        LPCSTR defaultChar, BOOL* usedDefault);

namespace prtwin {

std::u16string OleFromAnsi(std::string_view text);
std::string AnsiFromOle(std::u16string_view text);
// Malformed UTF-8 and unpaired surrogates become U+FFFD.
std::u16string OleFromUtf8(std::string_view text);
std::string Utf8FromOle(std::u16string_view text);

}  // namespace prtwin
