/*
 * Backs the recording window class of the platform tests, appending each message to one shared log
 * before it is handled. MakeWindow registers the class on first use, stores the window's fill and
 * adds the window to a list. DestroyAll destroys the listed windows, drops the fills, pumps, and
 * then clears the log.
 */
#include "window_test_support.h"

#include <unordered_map>

#include "prtwin/input_injection.h"

namespace platformtest {
namespace {

std::unordered_map<HWND, COLORREF>& Fills() {
  static std::unordered_map<HWND, COLORREF> fills;
  return fills;
}

std::vector<HWND>& Made() {
  static std::vector<HWND> made;
  return made;
}

void PaintFill(HWND hwnd, HDC dc) {
  auto it = Fills().find(hwnd);
  // Skips painting when there is no device context, for windows not made here, or for CLR_INVALID,
  // which leaves the class background showing.
  if (!dc || it == Fills().end() || it->second == CLR_INVALID) return;
  RECT client;
  GetClientRect(hwnd, &client);
  HBRUSH brush = CreateSolidBrush(it->second);
  FillRect(dc, &client, brush);
  DeleteObject(brush);
}

LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The message is logged first, so messages passed on to DefWindowProcA are recorded too.
  Log().push_back(Recorded{hwnd, message, wParam, lParam});
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    PaintFill(hwnd, BeginPaint(hwnd, &ps));
    EndPaint(hwnd, &ps);
    return 0;
  }
  // Transparent windows leave their background alone, as transparent controls do.
  if (message == WM_ERASEBKGND && (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TRANSPARENT)) return 1;
  if (message == WM_PRINTCLIENT) {
    PaintFill(hwnd, reinterpret_cast<HDC>(wParam));
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Registers both classes on the first call. They differ only in CS_DBLCLKS, which lets windows
// receive double-click messages.
const char* ClassName(bool doubleClicks) {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "TestRecorder";
    // COLOR_WINDOW + 1 follows the system-colour brush convention.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(uintptr_t(COLOR_WINDOW + 1));
    RegisterClassA(&wc);
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = "TestRecorderDbl";
    RegisterClassA(&wc);
    registered = true;
  }
  return doubleClicks ? "TestRecorderDbl" : "TestRecorder";
}

}  // namespace

std::vector<Recorded>& Log() {
  static std::vector<Recorded> log;
  return log;
}

std::vector<UINT> MessagesTo(HWND hwnd, std::initializer_list<UINT> interesting) {
  std::vector<UINT> out;
  for (const Recorded& r : Log())
    if (r.hwnd == hwnd)
      for (UINT m : interesting)
        if (r.message == m) out.push_back(m);
  return out;
}

HWND MakeWindow(HWND parent, int x, int y, int w, int h, COLORREF fill, DWORD style, DWORD exStyle,
                bool doubleClicks) {
  const DWORD kind = parent ? WS_CHILD : WS_POPUP;
  HWND hwnd = CreateWindowExA(exStyle, ClassName(doubleClicks), "", kind | WS_VISIBLE | style, x, y, w, h, parent,
                              nullptr, nullptr, nullptr);
  Fills()[hwnd] = fill;
  Made().push_back(hwnd);
  return hwnd;
}

void DestroyAll() {
  for (HWND h : Made()) DestroyWindow(h);
  Made().clear();
  Fills().clear();
  // Pumps before clearing so that messages caused by destruction never reach the next test's log.
  Pump();
  Log().clear();
}

void Pump() { prtwin::PumpMessages(); }

}  // namespace platformtest
