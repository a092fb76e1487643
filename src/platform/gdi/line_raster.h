// One-pixel lines as Windows draws them with cosmetic pens: every pixel from
// the start point up to, but not including, the end point.
#pragma once

#include <algorithm>
#include <cstdlib>

#include "prt/wintypes.h"

namespace prtwin::gdi {

namespace detail {

inline long long FloorDiv(long long a, long long b) {
  const long long q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace detail

// Calls visit(x, y, step) for each pixel of the line from `from` to `to`
// (excluded) that lies inside `bounds`; step counts pixels from `from`, for
// pen styles. Pixels outside `bounds` cost nothing, however long the line.
template <typename Visit>
void ForEachLinePixel(POINT from, POINT to, const RECT& bounds, Visit visit) {
  const long long dx = static_cast<long long>(to.x) - from.x;
  const long long dy = static_cast<long long>(to.y) - from.y;
  const long long length = std::max(std::llabs(dx), std::llabs(dy));
  if (length == 0) return;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const long long majorStart = xMajor ? from.x : from.y;
  const long long majorDelta = xMajor ? dx : dy;
  const long long minorStart = xMajor ? from.y : from.x;
  const long long minorDelta = xMajor ? dy : dx;
  const long long lo = xMajor ? bounds.left : bounds.top;
  const long long hi = xMajor ? bounds.right : bounds.bottom;
  const long long minorLo = xMajor ? bounds.top : bounds.left;
  const long long minorHi = xMajor ? bounds.bottom : bounds.right;

  // The steps whose major coordinate falls inside the bounds.
  long long first = 0, last = length;
  if (majorDelta > 0) {
    first = std::max(first, lo - majorStart);
    last = std::min(last, hi - majorStart);
  } else {
    first = std::max(first, majorStart - hi + 1);
    last = std::min(last, majorStart - lo + 1);
  }
  const long long majorStep = majorDelta > 0 ? 1 : -1;
  for (long long step = first; step < last; ++step) {
    const long long major = majorStart + step * majorStep;
    // Nearest pixel to the ideal line, halves rounded up.
    const long long minor = minorStart + detail::FloorDiv(2 * step * minorDelta + length, 2 * length);
    if (minor < minorLo || minor >= minorHi) continue;
    if (xMajor)
      visit(static_cast<int>(major), static_cast<int>(minor), step);
    else
      visit(static_cast<int>(minor), static_cast<int>(major), step);
  }
}

}  // namespace prtwin::gdi
