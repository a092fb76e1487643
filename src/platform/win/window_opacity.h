// A window may promise to paint every pixel of its client area whenever it
// paints, before reading any of them: a static text that fills its
// background does. The compositor then leaves out what such windows hide.
// For the framework and the runtime; Windows has no such call.
#pragma once

#include "prtwin/winuser.h"

namespace prtwin {

void SetWindowOpaque(HWND hwnd, bool opaque);

}  // namespace prtwin
