// Shows a white window with a blue child on the X display through the X11
// presenter and reports the input it gets, so a script can drive it with a
// real X server and xdotool.
//
// Output, one line each: "SHOWN child=RRGGBB top=RRGGBB" (what the X server
// displays inside the child and beside it) once shown and again on every F1
// press, "READY", right button presses, key presses, characters, and
// "CLICK hwnd=child|top x=.. y=.." for the first left button press, after
// which it exits. A right double click recolours the child.
// Exit codes: 0 clicked, 1 setup failed, 2 no display, 3 no click within
// 20 s, 4 window never shown, 5 message loop failed.
#include <cstdio>

#include "prtwin/x11_presenter.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr char kTitle[] = "prtwin x11 click probe";
constexpr char kClassName[] = "X11ClickProbe";
constexpr UINT_PTR kGiveUpTimer = 1;
constexpr UINT kGiveUpMs = 20000;
constexpr int kShowTimeoutMs = 10000;
// Away from the screen's corner, so X window coordinates must be converted.
constexpr int kLeft = 40;
constexpr int kTop = 30;
// Three different channels, so swapped bytes or channels show as other colours.
constexpr COLORREF kChildColor = RGB(0x20, 0x60, 0xC0);
constexpr COLORREF kChildColorAfterDoubleClick = RGB(0xC0, 0x40, 0x10);

HWND g_child = nullptr;
COLORREF g_childColor = kChildColor;
unsigned long g_xWindow = 0;

void PaintChild(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  HBRUSH brush = CreateSolidBrush(g_childColor);
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  EndPaint(hwnd, &ps);
}

// The colour the X server shows at a point of the window, read over a
// connection of our own so it reflects what was really presented.
unsigned long ShownColor(Display* display, int x, int y) {
  XImage* image = XGetImage(display, g_xWindow, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return ~0ul;
  const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel;
}

void ReportShownColors() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return;
  std::printf("SHOWN child=%06lx top=%06lx\n", ShownColor(display, 75, 70), ShownColor(display, 10, 10));
  XCloseDisplay(display);
}

void ReportMouse(const char* what, HWND hwnd, LPARAM lParam) {
  std::printf("%s hwnd=%s x=%d y=%d\n", what, hwnd == g_child ? "child" : "top", int(SHORT(LOWORD(lParam))),
              int(SHORT(HIWORD(lParam))));
}

LRESULT ProbeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      if (hwnd != g_child) break;
      PaintChild(hwnd);
      return 0;
    case WM_LBUTTONDOWN:
      ReportMouse("CLICK", hwnd, lParam);
      PostQuitMessage(0);
      return 0;
    case WM_RBUTTONDOWN: ReportMouse("RBUTTONDOWN", hwnd, lParam); return 0;
    case WM_RBUTTONDBLCLK:
      ReportMouse("RBUTTONDBLCLK", hwnd, lParam);
      g_childColor = kChildColorAfterDoubleClick;
      InvalidateRect(g_child, nullptr, TRUE);
      return 0;
    case WM_KEYDOWN:
      std::printf("KEYDOWN vk=0x%02x\n", unsigned(wParam));
      if (wParam == VK_F1) ReportShownColors();
      return 0;
    case WM_CHAR: std::printf("CHAR %c\n", char(wParam)); return 0;
    case WM_TIMER:
      if (wParam != kGiveUpTimer) break;
      std::fprintf(stderr, "x11_click_probe: no click within %u ms\n", kGiveUpMs);
      PostQuitMessage(3);
      return 0;
    default: break;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND CreateProbeWindows() {
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = ProbeProc;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = kClassName;
  if (!RegisterClassA(&wc)) return nullptr;
  const HWND top = CreateWindowExA(0, kClassName, kTitle, WS_POPUP | WS_VISIBLE, kLeft, kTop, 300, 200, nullptr,
                                   nullptr, nullptr, nullptr);
  if (!top) return nullptr;
  g_child = CreateWindowExA(0, kClassName, "child", WS_CHILD | WS_VISIBLE, 50, 40, 100, 80, top, nullptr,
                            nullptr, nullptr);
  if (!g_child) {
    DestroyWindow(top);
    return nullptr;
  }
  SetTimer(top, kGiveUpTimer, kGiveUpMs, nullptr);
  return top;
}

int ShowAndWaitForClick(HWND top) {
  prtwin::X11Presenter presenter(top);
  if (!presenter.IsOpen()) {
    std::fprintf(stderr, "x11_click_probe: cannot open the X display\n");
    return 2;
  }
  if (!presenter.WaitUntilShown(kShowTimeoutMs)) {
    std::fprintf(stderr, "x11_click_probe: the window was not shown within %d ms\n", kShowTimeoutMs);
    return 4;
  }
  g_xWindow = presenter.NativeWindow();
  ReportShownColors();
  std::printf("READY\n");
  const int code = presenter.RunMessageLoop();
  if (code >= 0) return code;
  std::fprintf(stderr, "x11_click_probe: the message loop failed\n");
  return 5;
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // the script reads the lines as they come
  int code = 1;
  if (const HWND top = CreateProbeWindows()) {
    code = ShowAndWaitForClick(top);
    DestroyWindow(top);
  } else {
    std::fprintf(stderr, "x11_click_probe: cannot create the windows\n");
  }
  return code;
}
