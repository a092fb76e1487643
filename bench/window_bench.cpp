// Repainting and messaging costs of the window layer.
#include <benchmark/benchmark.h>

#include <vector>

#include "prtwin/input_injection.h"
#include "prtwin/winuser.h"

namespace {

// WM_PAINT fills only the invalid rectangle with the stock gray brush. WM_USER returns wParam plus
// one, so a caller can feed the result back in. Everything else goes to DefWindowProcA.
LRESULT PaintingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    FillRect(dc, &ps.rcPaint, reinterpret_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    EndPaint(hwnd, &ps);
    return 0;
  }
  if (message == WM_USER) return LRESULT(wParam + 1);
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

const char* BenchClass() {
  // The static lambda registers the class once, on the first call. Every later call only returns
  // the name.
  static bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = PaintingProc;
    wc.lpszClassName = "BenchWindow";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(uintptr_t(COLOR_WINDOW + 1));
    return RegisterClassA(&wc) != 0;
  }();
  (void)registered;
  return "BenchWindow";
}

HWND Make(HWND parent, int x, int y, int w, int h) {
  // A null parent makes a top-level popup. Any other parent makes a child of it.
  return CreateWindowExA(0, BenchClass(), "", (parent ? WS_CHILD : WS_POPUP) | WS_VISIBLE, x, y, w, h, parent,
                         nullptr, nullptr, nullptr);
}

// A 1000x1000 panel holding `count` small windows on a grid, none of them
// touching the 20x20 window at (2,2) that the benchmark repaints.
void BM_RepaintOneChild(benchmark::State& state) {
  const int count = int(state.range(0));
  HWND top = Make(nullptr, 0, 0, 1000, 1000);
  HWND target = Make(top, 2, 2, 20, 20);
  const int columns = 90;
  for (int i = 0; i < count; ++i) {
    // Ninety columns and rows wrap the grid at 10-pixel pitch from (40,40). For example, i=5000
    // gives x=540, y=590. Cells start at 40, so none reaches the target at (2,2)-(22,22).
    const int x = 40 + (i % columns) * 10, y = 40 + (i / columns % 90) * 10;
    Make(top, x, y, 8, 8);
  }
  // The initial paints of all windows happen here, so the timed loop pays only for repainting the
  // target.
  prtwin::PumpMessages();
  for (auto _ : state) {
    InvalidateRect(target, nullptr, TRUE);
    // UpdateWindow sends WM_PAINT for the invalidated target right away, so each iteration times
    // one paint.
    UpdateWindow(target);
  }
  DestroyWindow(top);
  state.counters["windows"] = count;
}
BENCHMARK(BM_RepaintOneChild)->Arg(500)->Arg(5000);

void BM_SendMessageRoundTrip(benchmark::State& state) {
  HWND w = Make(nullptr, 0, 0, 10, 10);
  WPARAM v = 0;
  for (auto _ : state) {
    // Feeding the result back chains the iterations, so v ends equal to the iteration count.
    v = WPARAM(SendMessageA(w, WM_USER, v, 0));
    benchmark::DoNotOptimize(v);
  }
  DestroyWindow(w);
}
BENCHMARK(BM_SendMessageRoundTrip);

void BM_PostAndDispatch(benchmark::State& state) {
  HWND w = Make(nullptr, 0, 0, 10, 10);
  MSG msg;
  for (auto _ : state) {
    PostMessageA(w, WM_USER, 1, 0);
    // This takes the next queued message, which is the one just posted when nothing else is
    // waiting.
    PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
    benchmark::DoNotOptimize(DispatchMessageA(&msg));
  }
  DestroyWindow(w);
}
BENCHMARK(BM_PostAndDispatch);

}  // namespace
