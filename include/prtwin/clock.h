// The clock behind timers and message times. Tests switch it to manual and
// advance it by hand; hosts leave it on the real monotonic clock.
#pragma once

#include <functional>

#include "prt/wintypes.h"

namespace prtwin {

void UseManualClock(bool manual);
bool IsManualClock();
// Moves a manual clock forward, posting WM_TIMER for every timer that falls
// due on the way, in the order they fall due.
void AdvanceClock(DWORD milliseconds);
DWORD ClockNow();

// Milliseconds until the next timer is due, or -1 with no timer.
int MillisecondsToNextTimer();
// Posts WM_TIMER for the timers that are due now.
void PostDueTimers();

// Blocks until input may have arrived or `timeoutMs` passed (-1: no limit).
// Returns false when no source of events exists, so a message loop with an
// empty queue ends instead of hanging. A presenter that reads a display
// installs one; nullptr removes it.
using EventWaiter = std::function<bool(int timeoutMs)>;
void SetEventWaiter(EventWaiter waiter);

}  // namespace prtwin
