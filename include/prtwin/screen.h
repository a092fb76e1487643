// The screen: its size, and each top-level window's framebuffer as a picture.
#pragma once

#include "prtwin/winuser.h"

namespace prtwin {

void SetScreenSize(int width, int height);

// Colour of a framebuffer pixel in window coordinates (frame included).
COLORREF FramebufferPixel(HWND topLevel, int x, int y);
// Writes the framebuffer as a PNG file.
bool SaveWindowPng(HWND topLevel, const char* path);

}  // namespace prtwin
