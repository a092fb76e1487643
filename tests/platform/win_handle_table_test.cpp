#include <gtest/gtest.h>

#include <vector>

#include "platform/win/handle_table.h"
#include "platform/win/window.h"

namespace {

constexpr uintptr_t kFirst = 0x10010;
constexpr size_t kMoreThanAPage = 2500;  // pages hold 1024 handles

HWND HandleAt(uintptr_t value) { return reinterpret_cast<HWND>(value); }

TEST(WinHandleTable, HandlesStepByTwoAndFindTheirWindows) {
  prtwin::HandleTable table(kFirst);
  std::vector<prtwin::Window> windows(kMoreThanAPage);
  std::vector<HWND> handles;
  for (prtwin::Window& w : windows) handles.push_back(table.Add(&w));
  for (size_t i = 0; i < windows.size(); ++i) {
    EXPECT_EQ(handles[i], HandleAt(kFirst + 2 * i));
    EXPECT_EQ(table.Find(handles[i]), &windows[i]);
  }
}

// Values the table never gave out name no window, whatever page they fall in.
TEST(WinHandleTable, ForeignValuesNameNoWindow) {
  prtwin::HandleTable table(kFirst);
  prtwin::Window w;
  table.Add(&w);
  for (uintptr_t value : {uintptr_t(0), kFirst - 2, kFirst + 1, kFirst + 2, kFirst + 2 * 1024, ~uintptr_t(0)})
    EXPECT_EQ(table.Find(HandleAt(value)), nullptr) << value;
}

// Removing every window of full pages gives those pages back; their handles
// stay dead, one window kept alive keeps its own, and new handles are new.
TEST(WinHandleTable, RemovedHandlesStayDeadAndAreNotHandedOutAgain) {
  prtwin::HandleTable table(kFirst);
  std::vector<prtwin::Window> windows(kMoreThanAPage);
  std::vector<HWND> handles;
  for (prtwin::Window& w : windows) handles.push_back(table.Add(&w));
  const size_t kept = 1500;
  for (size_t i = 0; i < handles.size(); ++i)
    if (i != kept) table.Remove(handles[i]);
  table.Remove(handles[0]);  // twice: nothing happens
  for (size_t i = 0; i < handles.size(); ++i)
    EXPECT_EQ(table.Find(handles[i]), i == kept ? &windows[kept] : nullptr) << i;
  prtwin::Window later;
  const HWND next = table.Add(&later);
  EXPECT_EQ(next, HandleAt(kFirst + 2 * kMoreThanAPage));
  EXPECT_EQ(table.Find(next), &later);
}

// The page still being handed out keeps serving when its only window goes.
TEST(WinHandleTable, AWindowMadeAndDestroyedOverAndOverGetsANewHandleEachTime) {
  prtwin::HandleTable table(kFirst);
  prtwin::Window w;
  HWND previous = nullptr;
  for (int i = 0; i < 3; ++i) {
    const HWND h = table.Add(&w);
    EXPECT_NE(h, previous);
    EXPECT_EQ(table.Find(h), &w);
    table.Remove(h);
    EXPECT_EQ(table.Find(h), nullptr);
    previous = h;
  }
}

}  // namespace
