// The framework's point, size and rectangle: the platform structures with
// the conveniences window code wants.
#pragma once

#include "prt/wintypes.h"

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

class TRect : public RECT {
 public:
  TRect() : RECT{0, 0, 0, 0} {}
  TRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  TRect(const RECT& r) : RECT(r) {}
  TRect(const TPoint& origin, const TSize& extent)
      : RECT{origin.x, origin.y, origin.x + extent.cx, origin.y + extent.cy} {}
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  TPoint TopLeft() const { return TPoint(left, top); }
  TSize Size() const { return TSize(Width(), Height()); }
  bool IsEmpty() const { return left >= right || top >= bottom; }
  bool Contains(const TPoint& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  TRect& Offset(int dx, int dy) {
    left += dx, right += dx, top += dy, bottom += dy;
    return *this;
  }
  TRect& Inflate(int dx, int dy) {
    left -= dx, right += dx, top -= dy, bottom += dy;
    return *this;
  }
  bool operator==(const TRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};
