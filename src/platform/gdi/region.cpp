/*
 * Region holds a single rectangle in mRect while mRegion is null and switches to a cairo region
 * only for an operation that may leave several rectangles. After such an operation, simplify
 * returns to the single form when one rectangle or none remains. Every conversion to cairo clamps
 * coordinates, and an empty simple region is always stored as all zeros.
 */
#include "platform/gdi/region.h"

#include <algorithm>
#include <utility>

#include "platform/sys/rect_math.h"
#include "prtwin/wingdi.h"

namespace prtwin::gdi {

namespace {

cairo_rectangle_int_t ToCairo(const RECT& rect) {
  const LONG left = ClampCoordinate(rect.left), top = ClampCoordinate(rect.top);
  const LONG right = ClampCoordinate(rect.right), bottom = ClampCoordinate(rect.bottom);
  // An inverted rectangle gets zero width or height here, never a negative one.
  return {left, top, std::max<LONG>(0, right - left), std::max<LONG>(0, bottom - top)};
}

RECT FromCairo(const cairo_rectangle_int_t& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

}  // namespace

LONG ClampCoordinate(long long value) {
  // For example, 1<<27 becomes 1<<26 and -1<<27 becomes -(1<<26).
  return static_cast<LONG>(std::clamp<long long>(value, -kCoordinateLimit, kCoordinateLimit));
}

Region::Region() = default;

Region::Region(const RECT& rect) : mRect(FromCairo(ToCairo(rect))) {
  // The round trip through cairo clamps and flattens inverted input, e.g. {5,0,2,4} becomes
  // {5,0,5,4}, which is then stored as all zeros.
  if (IsEmpty(mRect)) mRect = {0, 0, 0, 0};
}

Region::Region(const Region& other)
    : mRect(other.mRect), mRegion(other.mRegion ? cairo_region_copy(other.mRegion) : nullptr) {}

Region& Region::operator=(const Region& other) {
  // Copy and swap: the old cairo region ends up in `copy` and is destroyed when it goes out of
  // scope.
  Region copy(other);
  std::swap(mRect, copy.mRect);
  std::swap(mRegion, copy.mRegion);
  return *this;
}

Region::~Region() {
  if (mRegion) cairo_region_destroy(mRegion);
}

void Region::makeComplex() {
  if (mRegion) return;
  const cairo_rectangle_int_t r = ToCairo(mRect);
  mRegion = cairo_region_create_rectangle(&r);
}

void Region::simplify() {
  const int count = cairo_region_num_rectangles(mRegion);
  // With two or more rectangles the region stays in cairo form.
  if (count > 1) return;
  mRect = count == 1 ? rect(0) : RECT{0, 0, 0, 0};
  cairo_region_destroy(mRegion);
  mRegion = nullptr;
}

void Region::intersect(const Region& other) {
  // Two simple regions intersect without allocating a cairo region.
  if (!mRegion && !other.mRegion) {
    mRect = Intersect(mRect, other.mRect);
    return;
  }
  makeComplex();
  if (other.mRegion) {
    cairo_region_intersect(mRegion, other.mRegion);
  } else {
    const cairo_rectangle_int_t r = ToCairo(other.mRect);
    cairo_region_intersect_rectangle(mRegion, &r);
  }
  // If the intersection left a single rectangle or nothing, the region returns to simple form.
  simplify();
}

void Region::subtract(const RECT& rect) {
  makeComplex();
  const cairo_rectangle_int_t r = ToCairo(rect);
  cairo_region_subtract_rectangle(mRegion, &r);
  simplify();
}

void Region::translate(int dx, int dy) {
  if (mRegion)
    cairo_region_translate(mRegion, dx, dy);
  else if (!IsEmpty(mRect))
    mRect = Offset(mRect, dx, dy);
}

bool Region::empty() const { return mRegion ? cairo_region_is_empty(mRegion) : IsEmpty(mRect); }

bool Region::contains(int x, int y) const {
  if (mRegion) return cairo_region_contains_point(mRegion, x, y);
  return x >= mRect.left && x < mRect.right && y >= mRect.top && y < mRect.bottom;
}

RECT Region::bounds() const {
  if (!mRegion) return mRect;
  cairo_rectangle_int_t r;
  cairo_region_get_extents(mRegion, &r);
  return FromCairo(r);
}

int Region::rectCount() const {
  if (!mRegion) return IsEmpty(mRect) ? 0 : 1;
  return cairo_region_num_rectangles(mRegion);
}

RECT Region::rect(int index) const {
  if (!mRegion) return mRect;
  cairo_rectangle_int_t r;
  cairo_region_get_rectangle(mRegion, index, &r);
  return FromCairo(r);
}

int Region::kind() const {
  const int count = rectCount();
  return count == 0 ? NULLREGION : count == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace prtwin::gdi
