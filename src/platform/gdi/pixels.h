// Direct access to the 32-bit pixels of a cairo image surface (RGB24 or
// ARGB32, 0xAARRGGBB in native order), for the operations cairo's blending
// cannot express: bitwise raster operations and exact pixel reads.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "prt/wintypes.h"

namespace prtwin::gdi {

// Written pixels are opaque, which is also a valid RGB24 value.
inline uint32_t PixelFromColor(COLORREF color) {
  return 0xFF000000u | static_cast<uint32_t>(GetRValue(color)) << 16 |
         static_cast<uint32_t>(GetGValue(color)) << 8 | GetBValue(color);
}

inline COLORREF ColorFromPixel(uint32_t pixel) {
  return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

// What a colour becomes on a monochrome bitmap: the nearer of black and white.
inline COLORREF NearestMonochrome(COLORREF color) {
  const int sum = GetRValue(color) + GetGValue(color) + GetBValue(color);
  return sum >= 383 ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

class SurfacePixels {
 public:
  enum class Access { Read, Write };

  SurfacePixels(cairo_surface_t* surface, Access access)
      : surface_(surface),
        access_(access),
        data_((cairo_surface_flush(surface), cairo_image_surface_get_data(surface))),
        stride_(cairo_image_surface_get_stride(surface)),
        width_(cairo_image_surface_get_width(surface)),
        height_(cairo_image_surface_get_height(surface)) {}
  ~SurfacePixels() {
    if (access_ == Access::Write) cairo_surface_mark_dirty(surface_);
  }
  SurfacePixels(const SurfacePixels&) = delete;
  SurfacePixels& operator=(const SurfacePixels&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // Image surface rows are 4-byte aligned, so a row is an array of pixels.
  uint32_t* row(int y) const { return reinterpret_cast<uint32_t*>(data_ + static_cast<long>(y) * stride_); }
  uint32_t& at(int x, int y) const { return row(y)[x]; }

 private:
  cairo_surface_t* surface_;
  Access access_;
  unsigned char* data_;
  int stride_;
  int width_;
  int height_;
};

}  // namespace prtwin::gdi
