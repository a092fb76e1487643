/*
 * Creates device-dependent bitmaps backed by cairo RGB24 surfaces and registers them as GDI
 * objects. CreateBitmap accepts one plane at 1 or 32 bits per pixel and leaves the size checks and
 * allocation to Bitmap::Create. It then unpacks the caller's bits into opaque 32-bit pixels.
 * CreateCompatibleBitmap takes its depth from the DC's monochrome flag.
 */
#include "platform/gdi/bitmap.h"

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_surfaces.h"
#include "platform/gdi/pixels.h"

namespace prtwin::gdi {

namespace {

// Device-dependent bitmap rows are padded to 16 bits.
int RowBytes(int width, int bitsPerPixel) { return (width * bitsPerPixel + 15) / 16 * 2; }

// Bit 7 of each byte is the leftmost pixel: a set bit becomes opaque white and a clear bit opaque
// black. Rows are RowBytes apart, so a width of 10 takes (10 + 15) / 16 * 2 = 2 bytes per row.
void CopyMonochromeBits(Bitmap& bitmap, const uint8_t* bits) {
  const SurfacePixels pixels(bitmap.surface(), SurfacePixels::Access::Write);
  const int rowBytes = RowBytes(bitmap.width(), 1);
  for (int y = 0; y < bitmap.height(); ++y) {
    const uint8_t* row = bits + static_cast<long>(y) * rowBytes;
    for (int x = 0; x < bitmap.width(); ++x) {
      const bool white = (row[x / 8] >> (7 - x % 8)) & 1;
      pixels.at(x, y) = white ? 0xFFFFFFFFu : 0xFF000000u;
    }
  }
}

// Source pixels are 4 bytes in blue, green, red order, with the fourth byte ignored and alpha
// forced opaque. A row of width 3 is (96 + 15) / 16 * 2 = 12 bytes.
void CopyColorBits(Bitmap& bitmap, const uint8_t* bits) {
  const SurfacePixels pixels(bitmap.surface(), SurfacePixels::Access::Write);
  for (int y = 0; y < bitmap.height(); ++y) {
    const uint8_t* row = bits + static_cast<long>(y) * RowBytes(bitmap.width(), 32);
    for (int x = 0; x < bitmap.width(); ++x) {
      const uint8_t* p = row + x * 4;
      pixels.at(x, y) = 0xFF000000u | p[2] << 16 | p[1] << 8 | p[0];
    }
  }
}

}  // namespace

// The pixel count is computed in 64 bits. 32768 x 32768 passes both side checks but gives 1 << 30
// pixels, which exceeds kMaxBitmapPixels (1 << 26), so it returns null.
std::shared_ptr<Bitmap> Bitmap::Create(int width, int height, int bitsPerPixel) {
  if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
      static_cast<long long>(width) * height > kMaxBitmapPixels)
    return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  return std::shared_ptr<Bitmap>(new Bitmap(surface, bitsPerPixel));
}

Bitmap::Bitmap(cairo_surface_t* surface, int bitsPerPixel)
    : GdiObject(Kind), mSurface(surface), mBitsPerPixel(bitsPerPixel) {}

Bitmap::~Bitmap() { cairo_surface_destroy(mSurface); }

// The row size follows the requested depth, not the 32-bit storage, so a monochrome bitmap 10
// pixels wide reports 2 bytes per row.
int Bitmap::describe(int size, void* buffer) const {
  const BITMAP info{
      0, width(), height(), RowBytes(width(), mBitsPerPixel), 1, static_cast<WORD>(mBitsPerPixel), nullptr};
  return DescribeAs(&info, sizeof info, size, buffer);
}

}  // namespace prtwin::gdi

using namespace prtwin::gdi;

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  // Any other plane count or depth fails and is not converted.
  if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) return nullptr;
  std::shared_ptr<Bitmap> bitmap = Bitmap::Create(width, height, static_cast<int>(bitsPerPixel));
  if (!bitmap) return nullptr;
  // Without bits, the pixels keep the black that Create starts them with.
  if (bits) {
    const auto* bytes = static_cast<const uint8_t*>(bits);
    if (bitmap->monochrome())
      CopyMonochromeBits(*bitmap, bytes);
    else
      CopyColorBits(*bitmap, bytes);
  }
  return reinterpret_cast<HBITMAP>(RegisterObject(std::move(bitmap)));
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  const DeviceContext* context = FindDC(dc);
  if (!context) return nullptr;
  // As on Windows: an empty size gives a 1x1 monochrome bitmap, and a memory
  // DC holding a monochrome bitmap makes monochrome bitmaps.
  if (width == 0 || height == 0) return CreateBitmap(1, 1, 1, 1, nullptr);
  return CreateBitmap(width, height, 1, context->monochrome() ? 1 : 32, nullptr);
}

cairo_surface_t* GetBitmapSurface(HBITMAP handle) {
  const std::shared_ptr<Bitmap> bitmap = FindObjectAs<Bitmap>(reinterpret_cast<HGDIOBJ>(handle));
  return bitmap ? bitmap->surface() : nullptr;
}
