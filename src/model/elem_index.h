// What a value change asks of a panel's elements, answered without walking
// the whole ring: the elements of a symbol reference, an element's place in
// drawing order, and the elements near a rectangle. The index is built from
// the ring in one pass and dropped whenever the ring changes, so the ring
// stays the one truth and a large panel costs a change no more than a small
// one.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/elem.h"
#include "model/reference_groups.h"
#include "platform/framework/geometry.h"

class VElemIndex {
 public:
  static constexpr size_t kNotInRing = SIZE_MAX;

  explicit VElemIndex(VElem* head);

  // The elements whose reference is `reference`, bottom first.
  std::span<VElem* const> WithReference(const std::string& reference) const;
  // Place in drawing order, 0 at the bottom; kNotInRing for a stranger.
  size_t Position(const VElem* e) const;
  // Calls `visit(element, position)` for every element whose rectangle
  // touches `r`, edges included; an element may be visited more than once.
  template <typename F>
  void ForEachNear(const TRect& r, F&& visit) const;
  // The elements above `position` (a place Position gave) that touch `r`,
  // bottom first. That none touches an element's own rectangle is
  // remembered: a change of an element nothing lies on then costs no search.
  std::vector<VElem*> TouchingAbove(const TRect& r, size_t position) const;

 private:
  // Cells of kCellSize pixels; an element spanning more than kMaxCells of
  // them is kept aside, so an absurd size cannot fill the memory.
  static constexpr int64_t kCellSize = 128;
  static constexpr int64_t kMaxCells = 64;

  struct CellSpan {
    int64_t left, top, right, bottom;
    int64_t Count() const { return (right - left + 1) * (bottom - top + 1); }
  };
  static CellSpan CellsOf(const TRect& r);
  static uint64_t CellKey(int64_t cx, int64_t cy) { return (uint64_t(cx) << 32) ^ uint64_t(uint32_t(cy)); }

  // Cells carry the positions and rectangles along, so a search near a
  // rectangle reads neither the elements it passes over nor a map: on a
  // large panel those would be cache misses.
  struct Placed {
    VElem* element;
    size_t position;
    TRect rect;
  };
  template <typename F>
  static void VisitTouching(const std::vector<Placed>& placed, const TRect& r, F& visit);

  VReferenceGroups mByReference;
  std::vector<Placed> mInOrder;  // by position
  // By position: a search above the element's own rectangle found nothing.
  // The index never changes, so neither does that answer.
  mutable std::vector<bool> mNothingAbove;
  std::unordered_map<uint64_t, std::vector<Placed>> mCells;
  std::vector<Placed> mLarge;
};

template <typename F>
void VElemIndex::VisitTouching(const std::vector<Placed>& placed, const TRect& r, F& visit) {
  for (const Placed& p : placed)
    if (RectsTouch(p.rect, r)) visit(*p.element, p.position);
}

template <typename F>
void VElemIndex::ForEachNear(const TRect& r, F&& visit) const {
  VisitTouching(mLarge, r, visit);
  const CellSpan span = CellsOf(r);
  if (span.Count() > int64_t(mCells.size())) {  // a huge query: the cells are fewer than the span
    for (const auto& [key, elements] : mCells) VisitTouching(elements, r, visit);
    return;
  }
  for (int64_t cy = span.top; cy <= span.bottom; ++cy) {
    for (int64_t cx = span.left; cx <= span.right; ++cx) {
      const auto it = mCells.find(CellKey(cx, cy));
      if (it != mCells.end()) VisitTouching(it->second, r, visit);
    }
  }
}
