// The clipboard of this process: one text block at most, owned here.
#include "prtwin/clipboard.h"

#include <cstring>

namespace {

// State of the single clipboard. open marks a session between OpenClipboard and CloseClipboard.
// openedBy is the window that opened it. owner is the window that last emptied it. text is the one
// CF_TEXT block, which is freed here when it is replaced or emptied.
struct ClipboardState {
  bool open = false;
  HWND openedBy = nullptr;
  HWND owner = nullptr;
  HGLOBAL text = nullptr;
};

ClipboardState& Clipboard() {
  static ClipboardState state;
  return state;
}

void FreeText(ClipboardState& c) {
  if (c.text) GlobalFree(c.text);
  c.text = nullptr;
}

}  // namespace

BOOL OpenClipboard(HWND owner) {
  ClipboardState& c = Clipboard();
  // Only one session at a time: a second open before CloseClipboard fails. A caller that got FALSE
  // must not close the clipboard.
  if (c.open) return FALSE;
  c.open = true;
  c.openedBy = owner;
  return TRUE;
}

BOOL CloseClipboard() {
  ClipboardState& c = Clipboard();
  if (!c.open) return FALSE;
  c.open = false;
  c.openedBy = nullptr;
  return TRUE;
}

BOOL EmptyClipboard() {
  ClipboardState& c = Clipboard();
  if (!c.open) return FALSE;
  FreeText(c);
  // Emptying frees the held block and makes the opener the owner.
  c.owner = c.openedBy;
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  ClipboardState& c = Clipboard();
  if (!c.open || format != CF_TEXT || !data || GlobalSize(data) == 0) return nullptr;
  // If the caller hands back the block already held, it is kept rather than freed. Once stored,
  // the block belongs to the clipboard; a null return leaves it with the caller.
  if (data != c.text) FreeText(c);
  c.text = data;
  return data;
}

HANDLE GetClipboardData(UINT format) {
  const ClipboardState& c = Clipboard();
  return c.open && format == CF_TEXT ? c.text : nullptr;
}

BOOL IsClipboardFormatAvailable(UINT format) { return format == CF_TEXT && Clipboard().text != nullptr; }

HWND GetClipboardOwner() {
  HWND owner = Clipboard().owner;
  return IsWindow(owner) ? owner : nullptr;
}

namespace prtwin {

// The clipboard's text, or nothing.
std::string ClipboardText(HWND owner) {
  std::string text;
  if (!OpenClipboard(owner)) return text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const char* locked = static_cast<const char*>(GlobalLock(data))) {
      // strnlen, bounded by the block size, stops at the first NUL or at the end of the block, so
      // text without a terminator is not read past.
      text.assign(locked, strnlen(locked, GlobalSize(data)));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

void SetClipboardText(HWND owner, const std::string& text) {
  // The extra byte holds the terminator copied below. An empty string still gives a one-byte
  // block, which SetClipboardData accepts since its size is not zero.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (!block) return;
  if (char* locked = static_cast<char*>(GlobalLock(block))) {
    std::memcpy(locked, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
  }
  if (!OpenClipboard(owner)) {
    GlobalFree(block);
    return;
  }
  EmptyClipboard();
  // A refused block was not taken by the clipboard, so it is freed here.
  if (!SetClipboardData(CF_TEXT, block)) GlobalFree(block);
  CloseClipboard();
}

}  // namespace prtwin
