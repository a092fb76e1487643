/*
 * Collects damage rectangles for each starting window. A new rectangle is merged with every
 * unjoined area of the same start that it meets, over and over, until the growing union meets
 * none. Merged areas are only flagged, never removed, so the area numbers filed in the cell map
 * and the large list stay valid. Areas skips the flagged ones.
 */
#include "platform/win/joined_damage.h"

#include "platform/sys/rect_math.h"
#include "platform/win/rect_cells.h"

namespace prtwin {

void JoinedDamage::Add(HWND start, RECT damage) {
  // Each pass joins one area and widens the damage, which may then meet more. Example: (0,0,10,10)
  // meets (5,5,20,20), and their union (0,0,20,20) then meets (15,15,30,30).
  while (const std::optional<size_t> met = FindMeeting(start, damage)) {
    damage = Union(damage, mAreas[*met].damage);
    mJoined[*met] = true;
  }
  Keep(Area{start, damage});
}

std::vector<JoinedDamage::Area> JoinedDamage::Areas() const {
  std::vector<Area> areas;
  for (size_t i = 0; i < mAreas.size(); ++i)
    if (!mJoined[i]) areas.push_back(mAreas[i]);
  return areas;
}

std::optional<size_t> JoinedDamage::FindMeeting(HWND start, const RECT& damage) const {
  const auto meets = [&](size_t i) {
    return !mJoined[i] && mAreas[i].start == start && !IsEmpty(Intersect(mAreas[i].damage, damage));
  };
  // Large areas are not filed by cell, so they are checked one by one first.
  for (size_t i : mLarge)
    if (meets(i)) return i;
  std::optional<size_t> found;
  if (cells::IsLarge(damage)) {  // cheaper over the areas than over its cells
    for (size_t i = 0; i < mAreas.size() && !found; ++i)
      if (meets(i)) found = i;
    return found;
  }
  cells::ForEachCell(damage, [&](int64_t key) {
    const auto it = mCells.find(key);
    if (found || it == mCells.end()) return;
    for (size_t i : it->second)
      if (meets(i)) {
        found = i;
        return;
      }
  });
  return found;
}

void JoinedDamage::Keep(const Area& area) {
  const size_t number = mAreas.size();
  mAreas.push_back(area);
  mJoined.push_back(false);
  if (cells::IsLarge(area.damage)) {
    mLarge.push_back(number);
    return;
  }
  // A small area is filed under every cell it covers, so any damage touching one of those cells
  // finds it.
  cells::ForEachCell(area.damage, [&](int64_t key) { mCells[key].push_back(number); });
}

}  // namespace prtwin
