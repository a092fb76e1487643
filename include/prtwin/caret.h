// The caret: one per process, owned by one window, drawn by the platform
// over its owner's painting as an inverted block. It starts hidden; each
// HideCaret needs a ShowCaret before it shows again. It does not blink, so a
// picture of a window is the same whenever it is taken.
#pragma once

#include "prtwin/winuser.h"

// `bitmap` must be null (a solid caret); a width or height of 0 takes the
// system's border width or height.
BOOL CreateCaret(HWND owner, HBITMAP bitmap, int width, int height);
BOOL DestroyCaret();
BOOL ShowCaret(HWND owner);  // null: whichever window owns it
BOOL HideCaret(HWND owner);
BOOL SetCaretPos(int x, int y);  // client coordinates of the owner
BOOL GetCaretPos(POINT* point);

namespace prtwin {
// The window owning the caret, and whether it shows now (for tests).
HWND CaretOwner();
bool IsCaretShown();
}  // namespace prtwin
