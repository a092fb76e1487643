// Drives the numeric symbols with waves, to watch a panel live: each one a
// sine across its range A with a phase of its own, stepped by a platform
// timer. A symbol the user just entered a value for is left alone a while.
#pragma once

#include <cstddef>

#include "prtwin/winuser.h"
#include "symbol_store.h"

namespace prtview {

constexpr double kDefaultSimulationHz = 10;
constexpr double kMaxSimulationHz = 1000;
// One full wave.
constexpr DWORD kWavePeriodMs = 8000;
// How long a value the user entered holds before the wave takes over again.
constexpr DWORD kUserHoldMs = 3000;

// The wave of the `index`-th symbol at time `nowMs`, within `range`.
double WaveValue(const Range& range, size_t index, DWORD nowMs);

class Simulation {
 public:
  // Starts the timer at `hz` steps per second (above 0, at most 1000).
  Simulation(SymbolStore& store, double hz);
  ~Simulation();
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  bool IsRunning() const { return mTimerWindow != nullptr; }
  // Moves every numeric symbol the user is not editing to its wave at `nowMs`.
  void Step(DWORD nowMs);

 private:
  static LRESULT TimerWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  SymbolStore& mStore;
  HWND mTimerWindow = nullptr;
};

}  // namespace prtview
