// Device-dependent bitmaps: a cairo RGB24 image surface plus the depth the
// program asked for. Monochrome (1 bit per pixel) bitmaps hold only black
// (0x000000) and white (0xFFFFFF) pixels, so raster operations can treat both
// depths as 32-bit pixels.
#pragma once

#include <cairo.h>

#include <memory>

#include "platform/gdi/gdi_objects.h"

namespace prtwin::gdi {

class Bitmap : public GdiObject {
 public:
  static constexpr ObjectKind Kind = ObjectKind::Bitmap;
  // Null when the size is not positive, is too large, or cairo cannot
  // allocate the pixels. The pixels start black.
  static std::shared_ptr<Bitmap> Create(int width, int height, int bitsPerPixel);
  ~Bitmap() override;

  int width() const { return cairo_image_surface_get_width(mSurface); }
  int height() const { return cairo_image_surface_get_height(mSurface); }
  int bitsPerPixel() const { return mBitsPerPixel; }
  bool monochrome() const { return mBitsPerPixel == 1; }
  cairo_surface_t* surface() const { return mSurface; }
  int describe(int size, void* buffer) const override;

 private:
  Bitmap(cairo_surface_t* surface, int bitsPerPixel);

  cairo_surface_t* mSurface;
  int mBitsPerPixel;
};

// Limits on bitmap sizes, so that no request can allocate gigabytes.
constexpr int kMaxBitmapSide = 1 << 15;
constexpr long long kMaxBitmapPixels = 1LL << 26;

}  // namespace prtwin::gdi
