// A set of pixels made of rectangles: the clipping region of a device
// context. One rectangle, as most clips are, is kept as it is; cairo keeps
// the others.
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
  void makeComplex();
  void simplify();  // back to one rectangle when cairo's holds one or none

  RECT mRect{0, 0, 0, 0};            // the region while mRegion is null; empty is all zero
  cairo_region_t* mRegion = nullptr;
};

}  // namespace prtwin::gdi
