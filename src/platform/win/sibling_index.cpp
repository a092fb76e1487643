/*
 * Files child windows under the grid cells their rectangles cover, or in one list when a rectangle
 * spans too many cells, so Overlapping looks only near a query. Remove and Move need the rectangle
 * the child was filed with, because the cells are found from it. A window may sit in several cell
 * lists, so each query stamps the windows it collects to skip repeats. Results are then sorted by
 * zKey.
 */
#include "platform/win/sibling_index.h"

#include <algorithm>

#include "platform/win/rect_cells.h"
#include "platform/win/window.h"

namespace prtwin {
namespace {

// Raised once per query. A window already carrying the current value was collected by this query.
uint64_t gQueryStamp = 0;

bool Overlaps(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void RemoveFrom(std::vector<Window*>& list, Window* child) {
  auto pos = std::find(list.begin(), list.end(), child);
  if (pos == list.end()) return;
  *pos = list.back();
  list.pop_back();
}

}  // namespace

using cells::ForEachCell;
using cells::IsLarge;

void SiblingIndex::Insert(Window* child, const RECT& rect) {
  if (IsLarge(rect)) {
    mLarge.push_back(child);
    return;
  }
  ForEachCell(rect, [&](int64_t key) { mCells[key].push_back(child); });
}

void SiblingIndex::Remove(Window* child, const RECT& rect) {
  if (IsLarge(rect)) {
    RemoveFrom(mLarge, child);
    return;
  }
  ForEachCell(rect, [&](int64_t key) {
    auto it = mCells.find(key);
    if (it == mCells.end()) return;
    RemoveFrom(it->second, child);
    // Empty cells are erased, so the map, which wide queries scan whole, holds only occupied
    // cells.
    if (it->second.empty()) mCells.erase(it);
  });
}

void SiblingIndex::Move(Window* child, const RECT& from, const RECT& to) {
  Remove(child, from);
  Insert(child, to);
}

std::vector<Window*> SiblingIndex::Overlapping(const RECT& area) const {
  std::vector<Window*> found;
  const uint64_t stamp = ++gQueryStamp;
  auto collect = [&](const std::vector<Window*>& list) {
    for (Window* w : list) {
      // The rectangle lies on the window's first cache line, the stamp does not.
      if (!Overlaps(w->rect, area) || w->queryStamp == stamp) continue;
      w->queryStamp = stamp;
      found.push_back(w);
    }
  };
  collect(mLarge);
  if (IsLarge(area)) {
    // A query wider than the grid is cheaper over the cells that exist.
    for (const auto& [key, list] : mCells) collect(list);
  } else {
    ForEachCell(area, [&](int64_t key) {
      auto it = mCells.find(key);
      if (it != mCells.end()) collect(it->second);
    });
  }
  // Ascending zKey; callers treat the last entry as topmost.
  std::sort(found.begin(), found.end(), [](const Window* a, const Window* b) { return a->zKey < b->zKey; });
  return found;
}

}  // namespace prtwin
