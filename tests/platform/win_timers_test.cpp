/*
 * Tests timers against a manual clock. Each test makes a recording window, sets timers, advances
 * the clock by hand, pumps, and then reads the WM_TIMER ids that the window logged. SetUp switches
 * to the manual clock before any window exists. TearDown destroys every window before switching
 * back.
 */
#include <gtest/gtest.h>

#include "prtwin/clock.h"
#include "window_test_support.h"

namespace {

using platformtest::Log;

class WinTimers : public ::testing::Test {
 protected:
  void SetUp() override { prtwin::UseManualClock(true); }
  void TearDown() override {
    platformtest::DestroyAll();
    prtwin::UseManualClock(false);
  }

  // Returns the wParam of each WM_TIMER logged for w, in log order, then empties the whole log so
  // the next call sees only newer messages.
  std::vector<UINT_PTR> Fired(HWND w) {
    platformtest::Pump();
    std::vector<UINT_PTR> ids;
    for (const auto& r : Log())
      if (r.hwnd == w && r.message == WM_TIMER) ids.push_back(r.wParam);
    Log().clear();
    return ids;
  }
};

struct TimerCase {
  UINT firstElapse, secondElapse, advance;
  std::vector<UINT_PTR> expected;  // timer ids in the order they fire
};

class WinTimerOrder : public WinTimers, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(WinTimerOrder, TimersFireInDueOrderWhenTheClockAdvances) {
  HWND w = platformtest::MakeWindow(nullptr, 0, 0, 10, 10);
  Log().clear();
  SetTimer(w, 1, GetParam().firstElapse, nullptr);
  SetTimer(w, 2, GetParam().secondElapse, nullptr);
  prtwin::AdvanceClock(GetParam().advance);
  EXPECT_EQ(Fired(w), GetParam().expected);
}

// With {30, 20, 35}, timer 2 is due at 20 and timer 1 at 30, so 2 fires first. With {10, 100, 55},
// timer 1 passes five due times yet still gives only one id.
INSTANTIATE_TEST_SUITE_P(Cases, WinTimerOrder,
                         ::testing::Values(TimerCase{30, 20, 35, {2, 1}}, TimerCase{20, 30, 35, {1, 2}},
                                           TimerCase{30, 20, 10, {}},
                                           TimerCase{20, 20, 20, {1, 2}},  // same due time: creation order
                                           TimerCase{10, 100, 55, {1}}));  // one waiting WM_TIMER per timer

TEST_F(WinTimers, TimersRepeatKillStopsAndDestroyKillsThem) {
  HWND w = platformtest::MakeWindow(nullptr, 0, 0, 10, 10);
  const DWORD start = GetTickCount();
  SetTimer(w, 5, 100, nullptr);
  prtwin::AdvanceClock(100);
  EXPECT_EQ(Fired(w), std::vector<UINT_PTR>{5});
  prtwin::AdvanceClock(100);
  EXPECT_EQ(Fired(w), std::vector<UINT_PTR>{5});
  // GetTickCount follows the manual clock: two advances of 100 make 200.
  EXPECT_EQ(GetTickCount() - start, 200u);
  EXPECT_TRUE(KillTimer(w, 5));
  EXPECT_FALSE(KillTimer(w, 5));
  prtwin::AdvanceClock(500);
  EXPECT_TRUE(Fired(w).empty());
  SetTimer(w, 6, 10, nullptr);
  // Timer 6 would be due at 10. Only the last logged message is checked, because destruction logs
  // messages of its own.
  DestroyWindow(w);
  prtwin::AdvanceClock(50);
  platformtest::Pump();
  EXPECT_TRUE(Log().empty() || Log().back().message != WM_TIMER);
}

TEST_F(WinTimers, TimerProcedureRunsInsteadOfTheWindowProcedure) {
  // These are statics because a lambda that captures cannot convert to the TIMERPROC pointer.
  static int calls = 0;
  static DWORD firedAt = 0;
  calls = 0;
  HWND w = platformtest::MakeWindow(nullptr, 0, 0, 10, 10);
  const DWORD start = GetTickCount();
  SetTimer(w, 9, 40, [](HWND, UINT, UINT_PTR id, DWORD time) {
    calls += id == 9;
    firedAt = time;
  });
  Log().clear();
  prtwin::AdvanceClock(45);
  // No WM_TIMER reaches the window procedure, since the timer procedure took it.
  EXPECT_TRUE(Fired(w).empty());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(firedAt - start, 40u);  // the message carries the due time, not the time of the advance
}

}  // namespace
