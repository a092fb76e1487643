// Windows for tests: a class whose procedure records every message and can
// paint itself in a solid colour.
#pragma once

#include <string>
#include <vector>

#include "prtwin/winuser.h"

namespace platformtest {

struct Recorded {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Everything the recording class received, in order.
std::vector<Recorded>& Log();
std::vector<UINT> MessagesTo(HWND hwnd, std::initializer_list<UINT> interesting);

// Creates a window of the recording class (white background). `fill` paints
// the client area solid on WM_PAINT (no fill when CLR_INVALID); transparent
// windows do not erase their background.
HWND MakeWindow(HWND parent, int x, int y, int w, int h, COLORREF fill = CLR_INVALID, DWORD style = 0,
                DWORD exStyle = 0, bool doubleClicks = false);

// Frees every window made here and clears the log; call from TearDown.
void DestroyAll();

// Delivers all posted messages and pending repaints.
void Pump();

}  // namespace platformtest
