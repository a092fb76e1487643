// The grid of 128-pixel cells the window layer files rectangles by, so that
// finding what meets a rectangle looks only near it. A rectangle over more
// cells than kMaxCells is kept aside instead, so an absurd size cannot fill
// the memory.
#pragma once

#include <cstdint>

#include "prt/wintypes.h"

namespace prtwin::cells {

constexpr int kCellShift = 7;
constexpr int kMaxCells = 64;

inline int64_t CellKey(int cx, int cy) { return (int64_t(cx) << 32) ^ uint32_t(cy); }

inline bool IsLarge(const RECT& r) {
  const int64_t columns = ((int64_t(r.right) - r.left) >> kCellShift) + 2;
  const int64_t rows = ((int64_t(r.bottom) - r.top) >> kCellShift) + 2;
  return columns * rows > kMaxCells;
}

// Calls `f(key)` for every cell the rectangle covers; none for an empty one.
template <typename F>
void ForEachCell(const RECT& r, F&& f) {
  if (r.left >= r.right || r.top >= r.bottom) return;
  // Arithmetic shift floors negative coordinates too.
  const int x0 = r.left >> kCellShift, x1 = (r.right - 1) >> kCellShift;
  const int y0 = r.top >> kCellShift, y1 = (r.bottom - 1) >> kCellShift;
  for (int cy = y0; cy <= y1; ++cy)
    for (int cx = x0; cx <= x1; ++cx) f(CellKey(cx, cy));
}

}  // namespace prtwin::cells
