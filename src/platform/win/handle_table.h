// Windows by handle. Handles are numbered in order and never reused, so the
// table is a row of pages of consecutive numbers: finding a window reads two
// arrays however many windows there are, where a hash map would miss the
// caches on a panel of thousands. A page whose windows are all gone is given
// back, so memory follows the live windows, not every window ever made.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "prt/wintypes.h"

namespace prtwin {

struct Window;

class HandleTable {
 public:
  // Handles start at `first` and step by 2, as real handles do.
  explicit HandleTable(uintptr_t first) : mFirst(first) {}

  HWND Add(Window* window);
  void Remove(HWND handle);
  // The window of a live handle, else null.
  Window* Find(HWND handle) const;

 private:
  static constexpr size_t kPageBits = 10;
  static constexpr size_t kPageSize = size_t(1) << kPageBits;
  struct Page {
    std::array<Window*, kPageSize> windows{};
    size_t live = 0;
  };
  // The number of a handle this table gave out, else false.
  bool NumberOf(HWND handle, size_t& number) const;

  std::vector<std::unique_ptr<Page>> mPages;  // page n holds numbers n * kPageSize onwards
  uintptr_t mFirst;
  size_t mNextNumber = 0;
};

}  // namespace prtwin
