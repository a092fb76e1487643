// A set of pixels made of rectangles, kept by cairo: the clipping region of a
// device context.
#pragma once

#include <cairo.h>

#include "prt/wintypes.h"

namespace prtwin::gdi {

// Coordinates beyond this are clamped, so that offsets added to them cannot
// overflow and cairo's fixed-point coordinates stay exact.
constexpr LONG kCoordinateLimit = 1 << 26;

LONG ClampCoordinate(long long value);

class Region {
 public:
  Region();
  explicit Region(const RECT& rect);
  Region(const Region& other);
  Region& operator=(const Region& other);
  ~Region();

  void intersect(const Region& other);
  void subtract(const RECT& rect);
  void translate(int dx, int dy);

  bool empty() const;
  bool contains(int x, int y) const;
  RECT bounds() const;
  int rectCount() const;
  RECT rect(int index) const;
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int kind() const;

 private:
  cairo_region_t* mRegion;
};

}  // namespace prtwin::gdi
