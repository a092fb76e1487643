#include "platform/gdi/region.h"

#include <algorithm>
#include <utility>

#include "prtwin/wingdi.h"

namespace prtwin::gdi {

namespace {

cairo_rectangle_int_t ToCairo(const RECT& rect) {
  const LONG left = ClampCoordinate(rect.left), top = ClampCoordinate(rect.top);
  const LONG right = ClampCoordinate(rect.right), bottom = ClampCoordinate(rect.bottom);
  return {left, top, std::max<LONG>(0, right - left), std::max<LONG>(0, bottom - top)};
}

RECT FromCairo(const cairo_rectangle_int_t& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

}  // namespace

LONG ClampCoordinate(long long value) {
  return static_cast<LONG>(std::clamp<long long>(value, -kCoordinateLimit, kCoordinateLimit));
}

Region::Region() : mRegion(cairo_region_create()) {}

Region::Region(const RECT& rect) {
  const cairo_rectangle_int_t r = ToCairo(rect);
  mRegion = cairo_region_create_rectangle(&r);
}

Region::Region(const Region& other) : mRegion(cairo_region_copy(other.mRegion)) {}

Region& Region::operator=(const Region& other) {
  Region copy(other);
  std::swap(mRegion, copy.mRegion);
  return *this;
}

Region::~Region() { cairo_region_destroy(mRegion); }

void Region::intersect(const Region& other) { cairo_region_intersect(mRegion, other.mRegion); }

void Region::subtract(const RECT& rect) {
  const cairo_rectangle_int_t r = ToCairo(rect);
  cairo_region_subtract_rectangle(mRegion, &r);
}

void Region::translate(int dx, int dy) { cairo_region_translate(mRegion, dx, dy); }

bool Region::empty() const { return cairo_region_is_empty(mRegion); }

bool Region::contains(int x, int y) const { return cairo_region_contains_point(mRegion, x, y); }

RECT Region::bounds() const {
  cairo_rectangle_int_t r;
  cairo_region_get_extents(mRegion, &r);
  return FromCairo(r);
}

int Region::rectCount() const { return cairo_region_num_rectangles(mRegion); }

RECT Region::rect(int index) const {
  cairo_rectangle_int_t r;
  cairo_region_get_rectangle(mRegion, index, &r);
  return FromCairo(r);
}

int Region::kind() const {
  const int count = rectCount();
  return count == 0 ? NULLREGION : count == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace prtwin::gdi
