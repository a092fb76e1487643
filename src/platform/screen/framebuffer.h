// A top-level window's framebuffer as a cairo surface, for the platform's own
// use (presenters, PNG output) and for tests that look at whole pictures.
#pragma once

#include <cairo.h>

#include "prtwin/winuser.h"

namespace prtwin {

// The framebuffer of a top-level window after all pending repaints, or null.
// Owned by the window; valid until it is resized or destroyed.
cairo_surface_t* WindowFramebuffer(HWND topLevel);

}  // namespace prtwin
