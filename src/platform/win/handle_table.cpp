#include "platform/win/handle_table.h"

namespace prtwin {

HWND HandleTable::Add(Window* window) {
  const size_t number = mNextNumber++;
  const size_t page = number >> kPageBits;
  if (page == mPages.size()) mPages.emplace_back();
  if (!mPages[page]) mPages[page] = std::make_unique<Page>();
  mPages[page]->windows[number & (kPageSize - 1)] = window;
  ++mPages[page]->live;
  return reinterpret_cast<HWND>(mFirst + 2 * number);
}

// A page is given back only once all its numbers are out, so a window made
// and destroyed over and over does not make and free a page each time.
void HandleTable::Remove(HWND handle) {
  size_t number;
  if (!NumberOf(handle, number)) return;
  const size_t page = number >> kPageBits;
  Window*& slot = mPages[page]->windows[number & (kPageSize - 1)];
  if (!slot) return;
  slot = nullptr;
  const bool allOut = (page + 1) << kPageBits <= mNextNumber;
  if (--mPages[page]->live == 0 && allOut) mPages[page].reset();
}

Window* HandleTable::Find(HWND handle) const {
  size_t number;
  return NumberOf(handle, number) ? mPages[number >> kPageBits]->windows[number & (kPageSize - 1)] : nullptr;
}

bool HandleTable::NumberOf(HWND handle, size_t& number) const {
  const auto value = reinterpret_cast<uintptr_t>(handle);
  if (value < mFirst || (value - mFirst) % 2 != 0) return false;
  number = (value - mFirst) / 2;
  return number < mNextNumber && mPages[number >> kPageBits] != nullptr;
}

}  // namespace prtwin
