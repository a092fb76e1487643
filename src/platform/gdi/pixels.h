// Direct access to the 32-bit pixels of a cairo image surface (RGB24 or
// ARGB32, 0xAARRGGBB in native order), for the operations cairo's blending
// cannot express: bitwise raster operations and exact pixel reads.
#pragma once

#include <cairo.h>

#include <cstddef>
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
      : mSurface(surface),
        mAccess(access),
        mData((cairo_surface_flush(surface), cairo_image_surface_get_data(surface))),
        mStride(cairo_image_surface_get_stride(surface)),
        mWidth(cairo_image_surface_get_width(surface)),
        mHeight(cairo_image_surface_get_height(surface)) {}
  ~SurfacePixels() {
    if (mAccess == Access::Write) cairo_surface_mark_dirty(mSurface);
  }
  SurfacePixels(const SurfacePixels&) = delete;
  SurfacePixels& operator=(const SurfacePixels&) = delete;

  int width() const { return mWidth; }
  int height() const { return mHeight; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < mWidth && y < mHeight; }
  // Image surface rows are 4-byte aligned, so a row is an array of pixels.
  uint32_t* row(int y) const { return reinterpret_cast<uint32_t*>(mData + static_cast<long>(y) * mStride); }
  uint32_t& at(int x, int y) const { return row(y)[x]; }
  // From a pixel to the one below it.
  ptrdiff_t rowPitch() const { return mStride / static_cast<int>(sizeof(uint32_t)); }

 private:
  cairo_surface_t* mSurface;
  Access mAccess;
  unsigned char* mData;
  int mStride;
  int mWidth;
  int mHeight;
};

}  // namespace prtwin::gdi
