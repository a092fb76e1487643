/*
 * Painter takes the target surface, clip, logical-to-surface offset and monochrome flag of a
 * device context when it is constructed, so later changes to the context do not reach an operation
 * already under way. Shapes drawn with R2_COPYPEN go straight through a clipped cairo context.
 * Other binary raster operations are first rasterised into an A8 coverage mask, then combined
 * pixel by pixel. fill and plot skip cairo entirely and write the surface's 32-bit pixels through
 * forEachClipRect.
 */
#include "platform/gdi/painter.h"

#include <pixman.h>

#include <algorithm>

#include "platform/gdi/rop.h"

namespace prtwin::gdi {

namespace {

// Deleter for the temporary coverage mask that paint creates.
struct SurfaceDestroy {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

}  // namespace

void SetSourceColor(cairo_t* cr, COLORREF color) {
  // COLORREF channels run 0..255 and cairo's run 0..1, so 255 becomes 1.0 and 51 becomes 0.2.
  cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
}

// pixman's fill is the fast path cairo itself takes for solid boxes; lines
// and small boxes are filled sooner than it is called.
void Painter::fill(const RECT& surfaceRect, uint32_t pixel) const {
  constexpr int kSmallBox = 256;  // pixels
  forEachClipRect(surfaceRect, [&](const RECT& area, const SurfacePixels& pixels) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    // pixman_fill takes the stride in 32-bit units, hence rowPitch rather than the byte stride.
    if (width * height >= kSmallBox && pixman_fill(pixels.row(0), static_cast<int>(pixels.rowPitch()), 32,
                                                   area.left, area.top, width, height, pixel))
      return;
    for (int y = area.top; y < area.bottom; ++y) std::fill(pixels.row(y) + area.left, pixels.row(y) + area.right, pixel);
  });
}

// Pixel by pixel rather than through a cairo path of one-pixel squares,
// which costs a tessellation per pixel.
void Painter::plot(COLORREF color, int rop2, std::vector<POINT>& logicalPoints) const {
  // R2_NOP leaves the destination unchanged, so nothing is read or written.
  if (clippedAway() || rop2 == R2_NOP || logicalPoints.empty()) return;
  const auto byRow = [](const POINT& a, const POINT& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
  // Sorting and then removing duplicates means each pixel is combined once. Under R2_XORPEN, a
  // point listed twice would otherwise cancel itself out.
  std::sort(logicalPoints.begin(), logicalPoints.end(), byRow);
  const auto same = [](const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; };
  logicalPoints.erase(std::unique(logicalPoints.begin(), logicalPoints.end(), same), logicalPoints.end());
  const uint32_t pen = PixelFromColor(deviceColor(color));
  const uint8_t code = Rop2ToRop3Code(rop2);
  forEachClipRect(mClip.bounds(), [&](const RECT& area, const SurfacePixels& pixels) {
    for (const POINT& point : logicalPoints) {
      // The offset is added in 64 bits so that a logical coordinate near the LONG limit cannot
      // overflow before the bounds test.
      const long long x = static_cast<long long>(point.x) + mOffset.x, y = static_cast<long long>(point.y) + mOffset.y;
      if (x < area.left || x >= area.right || y < area.top || y >= area.bottom) continue;
      uint32_t& pixel = pixels.row(static_cast<int>(y))[x];
      // R2_COPYPEN skips the truth-table loop. Otherwise the pen is the pattern P and the source
      // is unused.
      pixel = rop2 == R2_COPYPEN ? pen : ApplyRop3(code, pen, 0, pixel);
    }
  });
}

Painter::Painter(const DeviceContext& context)
    : mSurface(context.surface()),
      mClip(context.surfaceClip()),
      mOffset(context.surfaceOffset()),
      mMonochrome(context.monochrome()) {}

COLORREF Painter::deviceColor(COLORREF color) const {
  // The high byte of a COLORREF is dropped. Monochrome targets take black or white by channel sum,
  // e.g. (128,128,127) sums to 383 and becomes white.
  return mMonochrome ? NearestMonochrome(color) : color & 0x00FFFFFF;
}

RECT Painter::toSurface(const RECT& logical) const {
  // The offset is added in 64 bits and the result clamped, so a huge logical rectangle stays
  // within kCoordinateLimit.
  return {ClampCoordinate(static_cast<long long>(logical.left) + mOffset.x),
          ClampCoordinate(static_cast<long long>(logical.top) + mOffset.y),
          ClampCoordinate(static_cast<long long>(logical.right) + mOffset.x),
          ClampCoordinate(static_cast<long long>(logical.bottom) + mOffset.y)};
}

CairoContext Painter::context() const {
  CairoContext cr(cairo_create(mSurface));
  // The clip path is built before the translation, so it is in surface pixels. Translating first
  // would shift the clip by the offset. With an empty clip, the empty path clips everything away.
  for (int i = 0; i < mClip.rectCount(); ++i) {
    const RECT r = mClip.rect(i);
    cairo_rectangle(cr.get(), r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
  cairo_clip(cr.get());
  cairo_translate(cr.get(), mOffset.x, mOffset.y);
  // With antialiasing off, edges fall on whole pixels, as GDI draws them.
  cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
  return cr;
}

void Painter::paint(COLORREF color, int rop2, const RECT& logicalBounds, const Draw& draw) const {
  if (clippedAway() || rop2 == R2_NOP) return;
  const COLORREF device = deviceColor(color);
  if (rop2 == R2_COPYPEN) {
    const CairoContext cr = context();
    SetSourceColor(cr.get(), device);
    draw(cr.get());
    return;
  }
  // Cairo cannot combine bitwise: rasterise the coverage into a mask, then
  // combine pixel by pixel.
  const RECT area = Intersect(mClip.bounds(), toSurface(logicalBounds));
  if (IsEmpty(area)) return;
  const std::unique_ptr<cairo_surface_t, SurfaceDestroy> mask(
      cairo_image_surface_create(CAIRO_FORMAT_A8, area.right - area.left, area.bottom - area.top));
  // If the mask cannot be allocated, nothing is drawn.
  if (cairo_surface_status(mask.get()) != CAIRO_STATUS_SUCCESS) return;
  {
    const CairoContext cr(cairo_create(mask.get()));
    // This maps logical coordinates to mask pixels. With offset (5,5) and area.left 10, logical x
    // 5 lands on surface x 10, which is mask column 0.
    cairo_translate(cr.get(), mOffset.x - area.left, mOffset.y - area.top);
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgba(cr.get(), 0, 0, 0, 1);
    draw(cr.get());
  }
  // The mask must be flushed before its bytes are read directly.
  cairo_surface_flush(mask.get());
  const unsigned char* coverage = cairo_image_surface_get_data(mask.get());
  const int stride = cairo_image_surface_get_stride(mask.get());
  const uint8_t code = Rop2ToRop3Code(rop2);
  const uint32_t pen = PixelFromColor(device);
  forEachPixel(area, [&](int x, int y, uint32_t& pixel) {
    // forEachPixel only visits pixels inside the clip rectangles, so mask pixels between them are
    // ignored. Without antialiasing, coverage is 0 or 255.
    if (coverage[(y - area.top) * stride + (x - area.left)]) pixel = ApplyRop3(code, pen, 0, pixel);
  });
}

}  // namespace prtwin::gdi
