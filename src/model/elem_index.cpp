/*
 * Builds the index in one pass over the ring. Each element gets a position, which is written on
 * the element and kept in mInOrder. Its rectangle is filed in every grid cell it covers, or in
 * mLarge when it covers more than kMaxCells. Position checks an element's number against mInOrder,
 * and TouchingAbove searches the cells through ForEachNear.
 */
#include "model/elem_index.h"

#include <algorithm>
#include <utility>

#include "model/elem.h"
#include "support/intrusive_ring.h"

namespace {

int64_t CellOf(int64_t coordinate, int64_t cellSize) {
  // Rounds toward minus infinity, so with 128-pixel cells -1 and -128 fall in cell -1 and -129 in
  // cell -2, rather than -1 sharing cell 0 with 0..127.
  return coordinate >= 0 ? coordinate / cellSize : -((-coordinate + cellSize - 1) / cellSize);
}

}  // namespace

VElemIndex::VElemIndex(VElem* head) {
  std::vector<std::pair<std::string, VElem*>> references;
  prt::ForEachInRing(head, [&](VElem& e) {
    const Placed placed{&e, mInOrder.size(), e.GetRect()};
    e.mOrderNumber = placed.position;
    mInOrder.push_back(placed);
    references.emplace_back(e.GetReference(), &e);
    const CellSpan span = CellsOf(placed.rect);
    // A rectangle 9000 pixels wide spans cells 0..70, which is more than 64, so it goes to mLarge,
    // and every search scans mLarge.
    if (span.Count() > kMaxCells) {
      mLarge.push_back(placed);
    } else {
      for (int64_t cy = span.top; cy <= span.bottom; ++cy)
        for (int64_t cx = span.left; cx <= span.right; ++cx) mCells[CellKey(cx, cy)].push_back(placed);
    }
  });
  mNothingAbove.resize(mInOrder.size());
  mByReference = VReferenceGroups(references);
}

// Edges belong to a rectangle, so the right and bottom ones count too.
VElemIndex::CellSpan VElemIndex::CellsOf(const TRect& r) {
  const int64_t left = std::min(r.left, r.right), right = std::max(r.left, r.right);
  const int64_t top = std::min(r.top, r.bottom), bottom = std::max(r.top, r.bottom);
  return CellSpan{CellOf(left, kCellSize), CellOf(top, kCellSize), CellOf(right, kCellSize),
                  CellOf(bottom, kCellSize)};
}

std::span<VElem* const> VElemIndex::WithReference(const std::string& reference) const {
  return mByReference.Find(reference);
}

// The element keeps its number, the index checks it: an element that left
// the ring, or another list's, is a stranger whatever number it kept.
size_t VElemIndex::Position(const VElem* e) const {
  const size_t position = e->mOrderNumber;
  return position < mInOrder.size() && mInOrder[position].element == e ? position : kNotInRing;
}

std::vector<VElem*> VElemIndex::TouchingAbove(const TRect& r, size_t position) const {
  const bool ownRect = r == mInOrder[position].rect;
  if (ownRect && mNothingAbove[position]) return {};
  std::vector<std::pair<size_t, VElem*>> found;
  ForEachNear(r, [&](VElem& e, size_t p) {
    if (p > position) found.emplace_back(p, &e);
  });
  // Only an empty search of the element's own rectangle is remembered; any other rectangle, or a
  // search that found something, is searched again next time.
  if (ownRect && found.empty()) mNothingAbove[position] = true;
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());  // an element in several cells
  std::vector<VElem*> elements;
  elements.reserve(found.size());
  for (const auto& [p, e] : found) elements.push_back(e);
  return elements;
}
