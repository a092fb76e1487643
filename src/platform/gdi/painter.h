// One drawing operation's view of a device context: its target surface, its
// clip in surface pixels, the logical-to-surface offset, and how colours land
// (monochrome targets take black or white). Taken when the operation starts.
#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/pixels.h"
#include "platform/gdi/region.h"
#include "platform/sys/rect_math.h"

namespace prtwin::gdi {

struct CairoDestroy {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using CairoContext = std::unique_ptr<cairo_t, CairoDestroy>;

void SetSourceColor(cairo_t* cr, COLORREF color);

class Painter {
 public:
  // Builds a path in logical coordinates and fills or strokes it.
  using Draw = std::function<void(cairo_t*)>;

  explicit Painter(const DeviceContext& context);

  bool clippedAway() const { return mClip.empty(); }
  const Region& clip() const { return mClip; }
  POINT offset() const { return mOffset; }
  cairo_surface_t* surface() const { return mSurface; }
  COLORREF deviceColor(COLORREF color) const;
  RECT toSurface(const RECT& logical) const;

  // A cairo context on the target: clipped, antialiasing off, user space in
  // logical coordinates.
  CairoContext context() const;

  // Covers what `draw` paints (inside `logicalBounds`) with `color`, combined
  // with the destination by the binary raster operation `rop2`.
  void paint(COLORREF color, int rop2, const RECT& logicalBounds, const Draw& draw) const;

  // Calls draw(area, pixels) for each rectangle of the clip within
  // `surfaceRect`, cut to it, with the target's pixels open for writing.
  template <typename Draw>
  void forEachClipRect(const RECT& surfaceRect, Draw draw) const {
    const SurfacePixels pixels(mSurface, SurfacePixels::Access::Write);
    for (int i = 0; i < mClip.rectCount(); ++i) {
      const RECT area = Intersect(mClip.rect(i), surfaceRect);
      if (!IsEmpty(area)) draw(area, pixels);
    }
  }

  // Calls row(y, left, right, pixels) for each run of pixels of
  // `surfaceRect` inside the clip, with pixels pointing at row y's first pixel.
  template <typename Row>
  void forEachRun(const RECT& surfaceRect, Row row) const {
    forEachClipRect(surfaceRect, [&](const RECT& area, const SurfacePixels& pixels) {
      for (int y = area.top; y < area.bottom; ++y) row(y, area.left, area.right, pixels.row(y));
    });
  }

  // Calls combine(x, y, pixel) for every pixel of `surfaceRect` inside the
  // clip, with x and y in surface pixels; combine may change the pixel.
  template <typename Combine>
  void forEachPixel(const RECT& surfaceRect, Combine combine) const {
    forEachRun(surfaceRect, [&](int y, int left, int right, uint32_t* row) {
      for (int x = left; x < right; ++x) combine(x, y, row[x]);
    });
  }

  // Sets every pixel of `surfaceRect` inside the clip to `pixel`.
  void fill(const RECT& surfaceRect, uint32_t pixel) const;

  // Combines `color` with each of the pixels at `logicalPoints` inside the
  // clip, once each however often listed, by the binary raster operation
  // `rop2`. Sorts the points.
  void plot(COLORREF color, int rop2, std::vector<POINT>& logicalPoints) const;

 private:
  cairo_surface_t* mSurface;
  Region mClip;
  POINT mOffset;
  bool mMonochrome;
};

}  // namespace prtwin::gdi
