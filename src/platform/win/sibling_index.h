// A spatial index over the children of one window, so that painting and hit
// testing touch only the children that overlap a rectangle, however many
// children there are.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "prt/wintypes.h"

namespace prtwin {

struct Window;

class SiblingIndex {
 public:
  void Insert(Window* child, const RECT& rect);
  void Remove(Window* child, const RECT& rect);
  void Move(Window* child, const RECT& from, const RECT& to);

  // Children whose rectangle (as indexed) overlaps `area`, bottom to top.
  std::vector<Window*> Overlapping(const RECT& area) const;

 private:
  std::unordered_map<int64_t, std::vector<Window*>> mCells;  // rect_cells.h
  std::vector<Window*> mLarge;
};

}  // namespace prtwin
