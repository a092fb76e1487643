// Damage gathered by the window its repaint starts at. Damage that meets
// damage of the same start joins it, and the joined area may meet more, so a
// stack of transparent windows has what lies beneath it painted once. A grid
// of cells finds what new damage meets, so a frame of many separate areas
// (every meter of a full screen) costs their number, not its square.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "prt/wintypes.h"

namespace prtwin {

class JoinedDamage {
 public:
  struct Area {
    HWND start;
    RECT damage;
  };

  void Add(HWND start, RECT damage);
  // The areas as joined, each in the place of its last join.
  std::vector<Area> Areas() const;

 private:
  // An area of `start` that meets `damage` and has not been joined into another.
  std::optional<size_t> FindMeeting(HWND start, const RECT& damage) const;
  void Keep(const Area& area);

  std::vector<Area> mAreas;
  std::vector<bool> mJoined;  // by area: since joined into a later one
  std::unordered_map<int64_t, std::vector<size_t>> mCells;  // area numbers by cell (rect_cells.h)
  std::vector<size_t> mLarge;
};

}  // namespace prtwin
