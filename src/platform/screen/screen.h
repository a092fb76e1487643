// The screen: its size, and each top-level window's framebuffer as a picture.
#pragma once

#include <cairo.h>

#include "platform/win/winuser.h"

namespace prtwin {

void SetScreenSize(int width, int height);

// The framebuffer of a top-level window after all pending repaints, or null.
// Owned by the window; valid until it is resized or destroyed.
cairo_surface_t* WindowFramebuffer(HWND topLevel);
// Colour of a framebuffer pixel in window coordinates (frame included).
COLORREF FramebufferPixel(HWND topLevel, int x, int y);
// Writes the framebuffer as a PNG file.
bool SaveWindowPng(HWND topLevel, const char* path);

}  // namespace prtwin
