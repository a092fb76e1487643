// Rectangle arithmetic shared by the window, drawing and framework code. As
// everywhere in the window system, the right and bottom edges lie outside.
#pragma once

#include <algorithm>

#include "prt/wintypes.h"

namespace prtwin {

constexpr bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// An empty intersection is {0, 0, 0, 0}.
constexpr RECT Intersect(const RECT& a, const RECT& b) {
  const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
  return IsEmpty(r) ? RECT{0, 0, 0, 0} : r;
}

// The smallest rectangle holding both; an empty one adds nothing.
constexpr RECT Union(const RECT& a, const RECT& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

constexpr RECT Offset(RECT r, int dx, int dy) {
  r.left += dx;
  r.right += dx;
  r.top += dy;
  r.bottom += dy;
  return r;
}

}  // namespace prtwin
