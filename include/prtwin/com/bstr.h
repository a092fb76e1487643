// Automation strings: 16-bit text with its length in bytes stored in the four
// bytes before the first character and a terminating zero after the last, so
// a BSTR may hold zeros and still reads as a C string. A null BSTR is the
// empty string.
#pragma once

#include <string>
#include <string_view>

#include "prtwin/com/com_base.h"

typedef OLECHAR* BSTR;

// Null `text` gives a string of `length` zeros (SysAllocStringLen) or of
// `bytes` zero bytes (SysAllocStringByteLen). Null on lack of memory.
BSTR SysAllocString(const OLECHAR* text);
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
BSTR SysAllocStringByteLen(LPCSTR bytes, UINT length);
// Replace *string by a new copy; FALSE (and *string unchanged) on failure.
INT SysReAllocString(BSTR* string, const OLECHAR* text);
INT SysReAllocStringLen(BSTR* string, const OLECHAR* text, UINT length);
void SysFreeString(BSTR string);
UINT SysStringLen(BSTR string);
UINT SysStringByteLen(BSTR string);

namespace prtwin {

// Automation strings from and to the runtime's Windows-1252 text.
BSTR BstrFromAnsi(std::string_view text);
std::string AnsiFromBstr(BSTR string);
BSTR BstrFromOle(std::u16string_view text);
std::u16string_view OleView(BSTR string);

}  // namespace prtwin
