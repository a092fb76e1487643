// Focus, mouse capture, activation, key state and the cursor.
#include "platform/win/input_state.h"
#include "platform/win/window.h"

namespace prtwin {

// Key, cursor and cursor-position state, shared by every caller and created on first use.
InputState& Input() {
  static InputState state;
  return state;
}

namespace {

void RepaintCaption(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  // Repaints the caption band so the window's active or inactive look is redrawn.
  if (w && (w->style & WS_CAPTION) == WS_CAPTION) MarkForRepaint(*w, RECT{0, 0, w->Width(), GetSystemMetrics(SM_CYCAPTION) + 4}, false);
}

// The remembered window while it lives; a destroyed one counts as none.
HWND Alive(HWND hwnd) { return IsWindow(hwnd) ? hwnd : nullptr; }

}  // namespace
}  // namespace prtwin

using namespace prtwin;

HWND SetFocus(HWND hwnd) {
  WindowManager& wm = WindowManager::Instance();
  // Null clears focus. A handle that names no window fails and changes nothing.
  if (hwnd && !IsWindow(hwnd)) return nullptr;
  const HWND old = Alive(wm.focus);
  if (old == hwnd) return old;
  // Focus is stored before WM_KILLFOCUS goes out. WM_SETFOCUS is sent only if the losing window's
  // handler did not move focus elsewhere.
  wm.focus = hwnd;
  if (old) SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (hwnd && wm.focus == hwnd) SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() {
  WindowManager& wm = WindowManager::Instance();
  return Alive(wm.focus);
}

HWND SetCapture(HWND hwnd) {
  WindowManager& wm = WindowManager::Instance();
  const HWND old = Alive(wm.capture);
  // An invalid handle leaves capture as it is and reports the current holder.
  if (!IsWindow(hwnd)) return old;
  wm.capture = hwnd;
  // Setting capture again on the window that holds it sends nothing.
  if (old && old != hwnd) SendMessageA(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return old;
}

BOOL ReleaseCapture() {
  WindowManager& wm = WindowManager::Instance();
  const HWND old = Alive(wm.capture);
  wm.capture = nullptr;
  if (old) SendMessageA(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  WindowManager& wm = WindowManager::Instance();
  return Alive(wm.capture);
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  Window* parent = FindWindowObject(dialog);
  if (!parent) return nullptr;
  Window* start = FindWindowObject(control);
  if (start && start->parent != parent) start = nullptr;
  auto step = [&](Window* w) {
    // Steps cyclically through siblings. Going forward follows above and wraps to the bottom
    // child; going back follows below and wraps to the top child. With no start, the walk begins
    // at that wrap point.
    if (previous) return w ? w->below ? w->below : parent->topChild : parent->topChild;
    return w ? w->above ? w->above : parent->bottomChild : parent->bottomChild;
  };
  // With a start, the walk ends on returning to it; without one, it ends after the last sibling.
  // If none qualifies, the given control comes back, or null when it was not the dialog's child.
  for (Window* w = step(start); w && w != start; w = step(w)) {
    if ((w->style & WS_TABSTOP) && w->IsVisible() && w->IsEnabled()) return w->handle;
    if (!start && w == (previous ? parent->bottomChild : parent->topChild)) break;
  }
  return start ? control : nullptr;
}

HWND SetActiveWindow(HWND hwnd) {
  WindowManager& wm = WindowManager::Instance();
  // Activation goes to the top-level ancestor; a handle without one fails.
  const HWND top = hwnd ? GetAncestorTopLevel(hwnd) : nullptr;
  if (hwnd && !top) return nullptr;
  const HWND old = Alive(wm.active);
  if (old == top) return old;
  // The new window is stored before WM_ACTIVATE is sent, so each handler sees it as active. lParam
  // names the other window of the change.
  wm.active = top;
  if (old) {
    SendMessageA(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(top));
    RepaintCaption(old);
  }
  if (top) {
    SendMessageA(top, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
    RepaintCaption(top);
  }
  return old;
}

HWND GetActiveWindow() {
  WindowManager& wm = WindowManager::Instance();
  return Alive(wm.active);
}

HWND GetLastActivePopup(HWND hwnd) {
  // The most recently activated window owned by `hwnd`, else `hwnd` itself.
  const HWND active = GetActiveWindow();
  if (active && GetWindow(active, GW_OWNER) == hwnd) return active;
  return hwnd;
}

SHORT GetKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return 0;
  // Only the down bit is reported. 0x8000 as a SHORT is negative, which is what callers test with
  // < 0.
  return Input().keyDown[size_t(virtualKey)] ? SHORT(0x8000) : SHORT(0);
}

SHORT GetAsyncKeyState(int virtualKey) { return GetKeyState(virtualKey); }

BOOL GetCursorPos(POINT* point) {
  if (!point) return FALSE;
  *point = Input().CursorPos();
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  Input().SetCursorPos(POINT{x, y});
  return TRUE;
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR name) {
  // Cursors are state only: the handle is the resource number itself.
  return reinterpret_cast<HCURSOR>(const_cast<char*>(name));
}

HCURSOR SetCursor(HCURSOR cursor) {
  const HCURSOR old = Input().cursor;
  Input().cursor = cursor;
  return old;
}

HCURSOR GetCursor() { return Input().cursor; }
