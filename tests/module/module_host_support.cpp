/*
 * Helpers for the fixture. The host window class is registered once per process. Text reads a
 * window's title. ElementWindows reverses the GW_HWNDNEXT order into creation order.
 */
#include "module_host_support.h"

namespace moduletest {
namespace {

LRESULT HostProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

}  // namespace

HWND MakeHostWindow() {
  static bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = HostProc;
    wc.lpszClassName = "TestHostFrame";
    return RegisterClassA(&wc) != 0;
  }();
  (void)registered;
  return CreateWindowExA(0, "TestHostFrame", "host", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                         nullptr, nullptr);
}

std::string Text(HWND w) {
  // Text longer than 127 characters comes back cut short.
  char buffer[128] = {};
  GetWindowTextA(w, buffer, sizeof buffer);
  return buffer;
}

std::vector<HWND> ElementWindows(HWND panel) {
  std::vector<HWND> out;
  for (HWND h = GetWindow(panel, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) out.insert(out.begin(), h);
  return out;
}

}  // namespace moduletest
