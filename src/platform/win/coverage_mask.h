// Which pixels of an area opaque windows already cover, one bit a pixel, so
// that the compositor can tell a window hidden wholly beneath others above
// it, whatever number of them it takes to hide it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "prt/wintypes.h"

namespace prtwin {

class CoverageMask {
 public:
  // Nothing covered yet; only pixels within `area` can ever be.
  explicit CoverageMask(const RECT& area);

  void Add(const RECT& r);
  // True when every pixel of a non-empty `r` is covered.
  bool Covers(const RECT& r) const;

 private:
  // Calls visit(word, bits) for the words of `row` that the bits
  // [first, last) touch, while it returns true.
  template <typename Word, typename Visit>
  static bool ForEachWord(Word* row, int first, int last, Visit visit);
  size_t RowStart(int y) const { return static_cast<size_t>(y - mArea.top) * mWordsPerRow; }

  RECT mArea;
  int mWordsPerRow;
  std::vector<uint64_t> mBits;
};

}  // namespace prtwin
