/*
 * Gives tests and presenters each top-level window's framebuffer after its pending paints, single
 * pixels read from it, and PNG output; SetScreenSize only resets the desktop window's rectangle.
 */
#include "prtwin/screen.h"

#include "platform/screen/framebuffer.h"
#include "platform/win/window.h"

namespace prtwin {

void SetScreenSize(int width, int height) {
  WindowManager::Instance().Desktop()->rect = RECT{0, 0, width, height};
}

cairo_surface_t* WindowFramebuffer(HWND topLevel) {
  Window* w = FindWindowObject(topLevel);
  if (!w || !w->IsTopLevel() || !w->framebuffer) return nullptr;
  FlushPaints(*w);
  // Flushing paints runs window code that may destroy the window or drop its framebuffer, so both
  // are checked again.
  if (!(w = FindWindowObject(topLevel)) || !w->framebuffer) return nullptr;
  cairo_surface_flush(w->framebuffer->surface);
  return w->framebuffer->surface;
}

COLORREF FramebufferPixel(HWND topLevel, int x, int y) {
  cairo_surface_t* s = WindowFramebuffer(topLevel);
  if (!s || x < 0 || y < 0 || x >= cairo_image_surface_get_width(s) || y >= cairo_image_surface_get_height(s))
    return COLORREF(-1);
  // A 32-bit pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; points outside
  // the surface give COLORREF(-1).
  const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
  return RGB(BYTE(pixel >> 16), BYTE(pixel >> 8), BYTE(pixel));
}

bool SaveWindowPng(HWND topLevel, const char* path) {
  cairo_surface_t* s = WindowFramebuffer(topLevel);
  return s && path && cairo_surface_write_to_png(s, path) == CAIRO_STATUS_SUCCESS;
}

}  // namespace prtwin
