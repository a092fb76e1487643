// Window timers on the platform clock.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/win/window.h"
#include "prtwin/clock.h"

namespace prtwin {
namespace {

// One armed timer, identified by the pair of window and id. `due` is the next expiry on Now()'s
// millisecond scale and moves forward by the period each time the timer fires.
struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT elapse;
  TIMERPROC proc;
  uint64_t due;
  uint64_t sequence;  // creation order breaks ties between timers due together
};

// Process-wide timer state shared by every function below. `timers` is an unordered list that is
// scanned linearly, and `manualNow` holds the time while the manual clock is on.
struct ClockState {
  // Message times are read by PostMessage on any thread.
  std::atomic<bool> manual{false};
  std::atomic<uint64_t> manualNow{0};
  uint64_t nextSequence = 0;
  UINT_PTR nextThreadTimerId = 1;
  std::vector<Timer> timers;
};

ClockState& State() {
  static ClockState state;
  return state;
}

uint64_t Now() {
  ClockState& s = State();
  if (s.manual) return s.manualNow;
  using namespace std::chrono;
  return uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Finds the timer with the smallest due time at or before `limit`, ties going to the lower
// sequence. Null when none is due, which ends FireUntil's loop.
Timer* EarliestDue(uint64_t limit) {
  Timer* best = nullptr;
  for (Timer& t : State().timers) {
    if (t.due > limit) continue;
    if (!best || t.due < best->due || (t.due == best->due && t.sequence < best->sequence)) best = &t;
  }
  return best;
}

void Fire(Timer& t) {
  // Like Windows, a timer never has more than one WM_TIMER waiting.
  if (!IsMessageQueued(t.hwnd, WM_TIMER, t.id))
    PostMessageA(t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc));
  // Stepping by at least one millisecond keeps FireUntil finite for a zero period: a timer due at
  // 100 with elapse 0 next falls due at 101. An overdue timer catches up one period per call but
  // posts only when no WM_TIMER is already queued.
  t.due += std::max<UINT>(t.elapse, 1);
}

// Fires every expiry up to `limit` in due order; the manual clock steps
// through each due time so message times are exact.
void FireUntil(uint64_t limit) {
  while (Timer* t = EarliestDue(limit)) {
    // The manual clock only moves forward, so an already overdue timer does not pull it back.
    if (State().manual) State().manualNow = std::max<uint64_t>(State().manualNow, t->due);
    Fire(*t);
  }
}

}  // namespace

// Switching on copies the real time, so the manual clock continues from now; switching off returns
// to the steady clock.
void UseManualClock(bool manual) {
  ClockState& s = State();
  if (manual && !s.manual) s.manualNow = Now();
  s.manual = manual;
}

bool IsManualClock() { return State().manual; }

// Does nothing on the real clock. Example: manualNow 1000, advance 50, a 20 ms timer due at 1010
// expires at 1010, 1030 and 1050, and the clock then rests at 1050.
void AdvanceClock(DWORD milliseconds) {
  ClockState& s = State();
  if (!s.manual) return;
  const uint64_t target = s.manualNow + milliseconds;
  FireUntil(target);
  s.manualNow = target;
}

// Truncating to 32 bits makes the tick count wrap, as GetTickCount does.
DWORD ClockNow() { return DWORD(Now()); }

// Uses the earliest due time of all timers, including overdue ones. -1 means no timers, 0 means
// one is due now, and longer waits are capped at INT32_MAX.
int MillisecondsToNextTimer() {
  const auto& timers = State().timers;
  if (timers.empty()) return -1;
  uint64_t due = UINT64_MAX;
  for (const Timer& t : timers) due = std::min(due, t.due);
  const uint64_t now = Now();
  return due <= now ? 0 : int(std::min<uint64_t>(due - now, INT32_MAX));
}

void PostDueTimers() { FireUntil(Now()); }

void KillTimersFor(HWND hwnd) {
  auto& timers = State().timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
               timers.end());
}

}  // namespace prtwin

using namespace prtwin;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  ClockState& s = State();
  if (hwnd && !IsWindow(hwnd)) return 0;
  // A windowless timer ignores the id passed and takes a fresh one from the counter, so the
  // replacement search below never matches it.
  if (!hwnd) id = s.nextThreadTimerId++;
  const uint64_t due = Now() + std::max<UINT>(elapseMs, 1);
  for (Timer& t : s.timers) {
    if (t.hwnd == hwnd && t.id == id) {  // replacing a timer restarts it
      t.elapse = elapseMs;
      t.proc = proc;
      t.due = due;
      return hwnd ? 1 : id;
    }
  }
  s.timers.push_back(Timer{hwnd, id, elapseMs, proc, due, s.nextSequence++});
  // A window timer returns its id, or 1 when that id is zero; a thread timer returns its generated
  // id.
  return hwnd ? (id ? id : 1) : id;
}

// Removes only the exact pair of window and id; a null hwnd matches thread timers.
BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  auto& timers = State().timers;
  auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == timers.end()) return FALSE;
  timers.erase(it);
  return TRUE;
}

DWORD GetTickCount() { return ClockNow(); }
