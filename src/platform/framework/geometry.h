// The framework's point, size and rectangle: the platform structures with
// the conveniences window code wants.
#pragma once

#include "platform/sys/rect_math.h"
#include "prt/wintypes.h"

// Adds constructors and equality to POINT; because it converts from a plain POINT, platform
// results can go straight into it.
class TPoint : public POINT {
 public:
  TPoint() : POINT{0, 0} {}
  TPoint(int x_, int y_) : POINT{x_, y_} {}
  TPoint(const POINT& p) : POINT(p) {}
  bool operator==(const TPoint& o) const { return x == o.x && y == o.y; }
};

class TSize : public SIZE {
 public:
  TSize() : SIZE{0, 0} {}
  TSize(int dx, int dy) : SIZE{dx, dy} {}
  TSize(const SIZE& s) : SIZE(s) {}
  bool operator==(const TSize& o) const { return cx == o.cx && cy == o.cy; }
};

// Width and Height are right minus left and bottom minus top; the point test is half-open, so
// TRect(0, 0, 10, 10) holds (9, 9) but not (10, 10).
class TRect : public RECT {
 public:
  TRect() : RECT{0, 0, 0, 0} {}
  TRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  TRect(const RECT& r) : RECT(r) {}
  // The extent is added to the origin, so (2, 3) with size (4, 5) gives 2, 3, 6, 8.
  TRect(const TPoint& origin, const TSize& extent)
      : RECT{origin.x, origin.y, origin.x + extent.cx, origin.y + extent.cy} {}
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  TSize Size() const { return TSize(Width(), Height()); }
  bool IsEmpty() const { return prtwin::IsEmpty(*this); }
  bool Contains(const TPoint& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  // Whether `inner` lies wholly inside.
  bool Contains(const TRect& inner) const {
    return inner.left >= left && inner.top >= top && inner.right <= right && inner.bottom <= bottom;
  }
  // Empty (all zero) when the two do not overlap.
  TRect Intersection(const TRect& other) const { return prtwin::Intersect(*this, other); }
  TRect& Offset(int dx, int dy) {
    left += dx, right += dx, top += dy, bottom += dy;
    return *this;
  }
  // Moves each side out by dx or dy, so the width grows by 2 * dx and negative values shrink it;
  // Offset and Inflate return the rectangle so calls can chain.
  TRect& Inflate(int dx, int dy) {
    left -= dx, right += dx, top -= dy, bottom += dy;
    return *this;
  }
  bool operator==(const TRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};
