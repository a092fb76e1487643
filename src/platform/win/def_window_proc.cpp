// Default message handling, and printing a window tree into a device context.
#include <algorithm>
#include <cstring>

#include "platform/win/window.h"
#include "platform/win/window_frame.h"

namespace prtwin {
namespace {

constexpr uintptr_t kSystemColorBrushLimit = 32;

// A class brush may be a system colour index plus one, as on Windows.
HBRUSH ResolveClassBrush(HBRUSH brush) {
  const auto value = reinterpret_cast<uintptr_t>(brush);
  // A value from 1 to 32 is read as a colour index plus one, so 6 gives the brush of system colour
  // 5. Any other value is used as a brush.
  if (value > 0 && value <= kSystemColorBrushLimit) return GetSysColorBrush(int(value) - 1);
  return brush;
}

LRESULT EraseBackground(Window& w, HDC dc) {
  HBRUSH brush = w.windowClass ? ResolveClassBrush(w.windowClass->background) : nullptr;
  // Returning 0 when there is no brush tells the caller the background was not erased.
  if (!brush) return 0;
  RECT client;
  GetClientRect(w.handle, &client);
  FillRect(dc, &client, brush);
  return 1;
}

LRESULT CopyText(const Window& w, WPARAM size, LPARAM buffer) {
  char* out = reinterpret_cast<char*>(buffer);
  // With no room even for the terminator, nothing is copied. Otherwise the text is cut to size - 1
  // characters: size 4 and "Hello" give "Hel" and return 3, the count without the NUL.
  if (!out || size == 0) return 0;
  const size_t n = std::min(w.text.size(), size_t(size) - 1);
  std::memcpy(out, w.text.data(), n);
  out[n] = '\0';
  return LRESULT(n);
}

LRESULT SetText(Window& w, LPARAM text) {
  w.text = text ? reinterpret_cast<const char*>(text) : "";
  // Only a window with a full caption gets its caption band (caption height plus 4) marked for
  // repaint, without erasing.
  if ((w.style & WS_CAPTION) == WS_CAPTION) MarkForRepaint(w, RECT{0, 0, w.Width(), GetSystemMetrics(SM_CYCAPTION) + 4}, false);
  return TRUE;
}

void PrintClient(Window& w, HDC dc, LPARAM flags) {
  const RECT client = ClientRectInWindow(w);
  // The origin moves to the client corner and the clip shrinks to the client size, so the window
  // paints in its own client coordinates. RestoreDC undoes both for the caller.
  const int saved = SaveDC(dc);
  OffsetViewportOrgEx(dc, client.left, client.top, nullptr);
  IntersectClipRect(dc, 0, 0, client.right - client.left, client.bottom - client.top);
  if (flags & PRF_ERASEBKGND) SendMessageA(w.handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  SendMessageA(w.handle, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), flags);
  RestoreDC(dc, saved);
}

void PrintChildren(Window& w, HDC dc, LPARAM flags) {
  const RECT client = ClientRectInWindow(w);
  std::vector<HWND> children;
  // Handles are gathered first and each is looked up again, because a child's handling may destroy
  // or reorder siblings. The walk goes bottom to top, so higher children draw over lower ones.
  for (Window* c = w.bottomChild; c; c = c->above) children.push_back(c->handle);
  for (HWND h : children) {
    Window* c = FindWindowObject(h);
    if (!c || !c->IsVisible()) continue;
    const int saved = SaveDC(dc);
    OffsetViewportOrgEx(dc, client.left + c->rect.left, client.top + c->rect.top, nullptr);
    IntersectClipRect(dc, 0, 0, c->Width(), c->Height());
    // Children always get their frames printed, whatever flags the caller passed.
    SendMessageA(h, WM_PRINT, reinterpret_cast<WPARAM>(dc), flags | PRF_NONCLIENT);
    RestoreDC(dc, saved);
  }
}

LRESULT Print(Window& w, HDC dc, LPARAM flags) {
  if ((flags & PRF_CHECKVISIBLE) && !w.IsVisible()) return 0;
  const HWND handle = w.handle;
  if (flags & PRF_NONCLIENT) DrawWindowFrame(w, dc);
  if (flags & PRF_CLIENT) PrintClient(w, dc, flags);
  // The window is found again by handle, since printing its frame or client may have destroyed it.
  Window* still = FindWindowObject(handle);
  if (still && (flags & PRF_CHILDREN)) PrintChildren(*still, dc, flags);
  return 0;
}

// Controls ask their parent for colours; the default is the dialog look.
LRESULT ControlColor(UINT message, HDC dc) {
  // Edit controls and list boxes get the window background. Every other control kind gets the 3D
  // face colour.
  if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX) {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
  }
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_3DFACE));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_3DFACE));
}

}  // namespace
}  // namespace prtwin

using namespace prtwin;

LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return 0;
  switch (message) {
    // Accepting WM_NCCREATE lets window creation go on.
    case WM_NCCREATE: return TRUE;
    case WM_ERASEBKGND: return EraseBackground(*w, reinterpret_cast<HDC>(wParam));
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint and EndPaint with no drawing between them are the default handling of WM_PAINT.
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_PRINT: return Print(*w, reinterpret_cast<HDC>(wParam), lParam);
    case WM_SETTEXT: return SetText(*w, lParam);
    case WM_GETTEXT: return CopyText(*w, wParam, lParam);
    case WM_GETTEXTLENGTH: return LRESULT(w->text.size());
    // By default, closing a window destroys it.
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_NCHITTEST: return HTCLIENT;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return ControlColor(message, reinterpret_cast<HDC>(wParam));
    case WM_RBUTTONUP: {
      // lParam packs signed 16-bit client x and y. The point is moved to screen coordinates and
      // packed the same way for WM_CONTEXTMENU.
      POINT p{short(LOWORD(ULONG_PTR(lParam))), short(HIWORD(ULONG_PTR(lParam)))};
      ClientToScreen(hwnd, &p);
      SendMessageA(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), LPARAM(p.x & 0xFFFF) | (LPARAM(p.y & 0xFFFF) << 16));
      return 0;
    }
    case WM_CONTEXTMENU:
      // Unhandled context menu requests travel up to the parent.
      if ((w->style & WS_CHILD) && w->parent) return SendMessageA(w->parent->handle, message, wParam, lParam);
      return 0;
    default: return 0;
  }
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null procedure yields 0.
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}
