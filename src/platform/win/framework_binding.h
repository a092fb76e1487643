// The framework object behind a window is kept with the window, so a message
// finds its object without a search; on a panel of thousands of windows a
// map from handle to object would miss the caches on every message.
// For the framework; Windows keeps such a pointer in a window property.
#pragma once

#include "prtwin/winuser.h"

namespace prtwin {

// Does nothing for a handle that names no window.
void SetFrameworkObject(HWND hwnd, void* object);
// Null when the handle names no window or none was set.
void* FrameworkObject(HWND hwnd);

}  // namespace prtwin
