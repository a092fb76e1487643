/*
 * Moves the numeric symbols along sine waves, driven by the timer of a hidden window. The window's
 * user data points back at the Simulation, and each step-timer message calls Step with the current
 * tick count. If hz is out of range, or the class, window or timer cannot be set up, the object
 * stays idle with no window, and IsRunning reports false.
 */
#include "simulation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace prtview {
namespace {

constexpr char kTimerWindowClass[] = "PrtviewSimulation";
constexpr UINT_PTR kStepTimer = 1;

bool RegisterTimerWindowClass(WNDPROC proc) {
  // The function-local static registers the class once per process, with the first proc given.
  // Every later call returns that first result.
  static const bool registered = [proc] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = kTimerWindowClass;
    return RegisterClassA(&wc) != 0;
  }();
  return registered;
}

bool IsHeldByUser(const Symbol& symbol, DWORD nowMs) {
  const std::optional<DWORD> entered = symbol.LastUserEntry();
  // The unsigned difference stays correct across a tick-count wrap. A symbol the user never
  // entered a value for is never held.
  return entered && DWORD(nowMs - *entered) < kUserHoldMs;
}

}  // namespace

double WaveValue(const Range& range, size_t index, DWORD nowMs) {
  // Phases a golden-ratio turn apart: neighbours never move in step.
  const double phase = 2 * std::numbers::pi * std::fmod(double(index) * (std::numbers::phi - 1), 1.0);
  // The time is reduced modulo the period first, so nowMs 2000 adds a quarter turn to the phase.
  // The sine's -1..1 is then mapped onto lower..upper.
  const double angle = 2 * std::numbers::pi * double(nowMs % kWavePeriodMs) / kWavePeriodMs + phase;
  return range.lower + (range.upper - range.lower) * (0.5 + 0.5 * std::sin(angle));
}

Simulation::Simulation(SymbolStore& store, double hz) : mStore(store) {
  if (!(hz > 0 && hz <= kMaxSimulationHz) || !RegisterTimerWindowClass(&TimerWindowProc)) return;
  // A hidden window only carries the timer.
  mTimerWindow = CreateWindowExA(0, kTimerWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  if (!mTimerWindow) return;
  SetWindowLongPtrA(mTimerWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // For example, 10 Hz gives 100 ms and 3 Hz gives 333 ms.
  const UINT intervalMs = std::max(1u, UINT(std::lround(1000 / hz)));
  if (!SetTimer(mTimerWindow, kStepTimer, intervalMs, nullptr)) {
    DestroyWindow(mTimerWindow);
    mTimerWindow = nullptr;
  }
}

Simulation::~Simulation() {
  if (!mTimerWindow) return;
  KillTimer(mTimerWindow, kStepTimer);
  DestroyWindow(mTimerWindow);
}

void Simulation::Step(DWORD nowMs) {
  size_t index = 0;
  // By index: a value change may reach a panel that asks for new symbols.
  for (size_t i = 0; i < mStore.Symbols().size(); ++i) {
    Symbol& symbol = *mStore.Symbols()[i];
    if (!IsNumeric(symbol.Type())) continue;
    // The phase index counts numeric symbols only, and it advances even for a held symbol. Holding
    // one symbol therefore never shifts the phases of its neighbours.
    const size_t phaseIndex = index++;
    if (IsHeldByUser(symbol, nowMs)) continue;
    const double wave = WaveValue(symbol.RangeA(), phaseIndex, nowMs);
    if (symbol.Type() == SymbolType::Integer) {
      // The value is clamped before the cast, because converting an out-of-range double to int32_t
      // is undefined.
      const double limited = std::clamp(std::round(wave), double(std::numeric_limits<int32_t>::min()),
                                        double(std::numeric_limits<int32_t>::max()));
      const int32_t value = int32_t(limited);
      // An integer is set only when its value really changes, so clients are not told the same
      // value again. Floats are set on every step.
      if (symbol.Value() != SymbolValue(value)) symbol.SetValue(value);
    } else {
      symbol.SetValue(wave);
    }
  }
}

LRESULT Simulation::TimerWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kStepTimer) {
    // A timer message that arrives before the user data is set finds null and is skipped.
    if (auto* simulation = reinterpret_cast<Simulation*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)))
      simulation->Step(GetTickCount());
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace prtview
