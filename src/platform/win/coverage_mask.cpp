/*
 * Keeps one bit per pixel of a fixed area, with each row padded to whole 64-bit words. Add marks a
 * rectangle and Covers tests one, a word at a time. Both turn x into a bit offset from the area's
 * left edge and pass each row's span to ForEachWord, which splits the span into per-word masks.
 */
#include "platform/win/coverage_mask.h"

#include "platform/sys/rect_math.h"

namespace prtwin {
namespace {

constexpr int kWordBits = 64;

// The bits [from, to) of a word, 0 <= from < to <= 64.
uint64_t BitRange(int from, int to) {
  // Shifting a 64-bit one by 64 is undefined, so a range that reaches the word's end uses all
  // ones. Example: from 3, to 7 gives binary 1111000.
  const uint64_t upTo = to == kWordBits ? ~uint64_t{0} : (uint64_t{1} << to) - 1;
  return upTo & ~((uint64_t{1} << from) - 1);
}

}  // namespace

// An empty area becomes all zeros, so no bits are allocated. A width of 130 gives (130 + 63) / 64
// = 3 words per row.
CoverageMask::CoverageMask(const RECT& area)
    : mArea(IsEmpty(area) ? RECT{0, 0, 0, 0} : area),
      mWordsPerRow((mArea.right - mArea.left + kWordBits - 1) / kWordBits),
      mBits(static_cast<size_t>(mWordsPerRow) * (mArea.bottom - mArea.top)) {}

template <typename Word, typename Visit>
bool CoverageMask::ForEachWord(Word* row, int first, int last, Visit visit) {
  for (int word = first / kWordBits; word * kWordBits < last; ++word) {
    // For first 60 and last 70 this visits word 0 with bits 60–63, then word 1 with bits 0–5.
    const int from = std::max(first - word * kWordBits, 0), to = std::min(last - word * kWordBits, kWordBits);
    if (!visit(row[word], BitRange(from, to))) return false;
  }
  return true;
}

void CoverageMask::Add(const RECT& r) {
  const RECT inside = Intersect(r, mArea);
  for (int y = inside.top; y < inside.bottom; ++y)
    ForEachWord(&mBits[RowStart(y)], inside.left - mArea.left, inside.right - mArea.left,
                [](uint64_t& word, uint64_t bits) {
                  word |= bits;
                  return true;
                });
}

bool CoverageMask::Covers(const RECT& r) const {
  if (IsEmpty(r)) return false;
  const RECT inside = Intersect(r, mArea);
  // A rectangle reaching past the area cannot be covered, since pixels outside it are never
  // marked.
  if (inside.left != r.left || inside.top != r.top || inside.right != r.right || inside.bottom != r.bottom)
    return false;
  const auto covered = [](const uint64_t& word, uint64_t bits) { return (word & bits) == bits; };
  for (int y = r.top; y < r.bottom; ++y)
    if (!ForEachWord(&mBits[RowStart(y)], r.left - mArea.left, r.right - mArea.left, covered)) return false;
  return true;
}

}  // namespace prtwin
