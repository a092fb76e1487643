// The clipboard, shared by the windows of this process. Data are global
// memory blocks (global_memory.h) that the clipboard owns once set and frees
// when it is emptied. Only CF_TEXT is exchanged: zero-terminated 8-bit text.
#pragma once

#include <string>

#include "prtwin/global_memory.h"
#include "prtwin/winuser.h"

typedef void* HANDLE;

constexpr UINT CF_TEXT = 1;

// Opening fails while another window holds the clipboard open.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Frees the data and makes the window that opened it the owner.
BOOL EmptyClipboard();
// Takes ownership of `data` (a global memory block) for `format`; the
// clipboard must be open. Returns the data, or null on failure.
HANDLE SetClipboardData(UINT format, HANDLE data);
// The data of `format` (still the clipboard's), or null; the clipboard must
// be open.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
HWND GetClipboardOwner();

namespace prtwin {

// The clipboard's text, or nothing.
std::string ClipboardText(HWND owner);
// Replaces what the clipboard holds by `text`.
void SetClipboardText(HWND owner, const std::string& text);

}  // namespace prtwin
