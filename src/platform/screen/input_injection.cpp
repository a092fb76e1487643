/*
 * Turns synthetic mouse, keyboard and character input into posted window messages and keeps the
 * shared input state (held buttons, Shift and Control, cursor position) in step, so each mouse
 * message's key-state flags match it. Mouse messages go to the capture window, or else to the
 * window under the point, in client coordinates. Keyboard messages go to the focus window, or to
 * the active window when nothing has focus. PumpMessages then dispatches what was posted.
 */
#include "prtwin/input_injection.h"

#include "platform/win/input_state.h"
#include "platform/win/window.h"

namespace prtwin {
namespace {

struct ButtonMessages {
  UINT down, up, doubleClick, virtualKey;
  WPARAM flag;
};

// Any button other than Right or Middle gets the left button's codes.
ButtonMessages MessagesFor(MouseButton button) {
  switch (button) {
    case MouseButton::Right: return {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, VK_RBUTTON, MK_RBUTTON};
    case MouseButton::Middle: return {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, VK_MBUTTON, MK_MBUTTON};
    default: return {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, VK_LBUTTON, MK_LBUTTON};
  }
}

// Only Shift and Control come from the caller, and they overwrite the held state, so the next
// message's flags show exactly what was passed.
void ApplyModifiers(WPARAM modifiers) {
  InputState& in = Input();
  in.keyDown[VK_SHIFT] = (modifiers & MK_SHIFT) != 0;
  in.keyDown[VK_CONTROL] = (modifiers & MK_CONTROL) != 0;
}

WPARAM KeyStateFlags() {
  const InputState& in = Input();
  WPARAM flags = 0;
  if (in.keyDown[VK_LBUTTON]) flags |= MK_LBUTTON;
  if (in.keyDown[VK_RBUTTON]) flags |= MK_RBUTTON;
  if (in.keyDown[VK_MBUTTON]) flags |= MK_MBUTTON;
  if (in.keyDown[VK_SHIFT]) flags |= MK_SHIFT;
  if (in.keyDown[VK_CONTROL]) flags |= MK_CONTROL;
  return flags;
}

// Each coordinate keeps its low 16 bits, so a client x of -3 packs as 0xFFFD, which reads back as
// -3 when taken as a signed short.
LPARAM PackPoint(POINT p) { return LPARAM(p.x & 0xFFFF) | (LPARAM(p.y & 0xFFFF) << 16); }

// The cursor moves even when no window is under the point; nothing is posted then.
void PostMouse(UINT message, POINT screen) {
  Input().SetCursorPos(screen);
  const HWND target = InputTargetAt(screen);
  if (!target) return;
  POINT client = screen;
  ScreenToClient(target, &client);
  PostMessageA(target, message, KeyStateFlags(), PackPoint(client));
}

void ActivateTopLevelAt(POINT screen) {
  // While a window holds the capture, a press elsewhere activates nothing.
  if (GetCapture()) return;
  const HWND target = InputTargetAt(screen);
  if (target) SetActiveWindow(target);
}

bool WantsDoubleClicks(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  return w && w->windowClass && (w->windowClass->style & CS_DBLCLKS);
}

HWND KeyboardTarget() {
  if (HWND focus = GetFocus()) return focus;
  return GetActiveWindow();
}

}  // namespace

HWND InputTargetAt(POINT screen) {
  if (HWND capture = GetCapture()) return capture;
  return WindowFromPoint(screen);
}

void InjectMouseMove(POINT screen, WPARAM modifiers) {
  ApplyModifiers(modifiers);
  PostMouse(WM_MOUSEMOVE, screen);
}

void InjectMouseDown(MouseButton button, POINT screen, WPARAM modifiers) {
  const ButtonMessages m = MessagesFor(button);
  ApplyModifiers(modifiers);
  ActivateTopLevelAt(screen);
  // Marked down before posting, so the button-down message's own flags include the button.
  Input().keyDown[m.virtualKey] = true;
  PostMouse(m.down, screen);
}

void InjectMouseUp(MouseButton button, POINT screen, WPARAM modifiers) {
  const ButtonMessages m = MessagesFor(button);
  ApplyModifiers(modifiers);
  Input().keyDown[m.virtualKey] = false;
  PostMouse(m.up, screen);
}

void InjectDoubleClick(MouseButton button, POINT screen, WPARAM modifiers) {
  const ButtonMessages m = MessagesFor(button);
  ApplyModifiers(modifiers);
  Input().keyDown[m.virtualKey] = true;
  const HWND target = InputTargetAt(screen);
  // A window whose class lacks CS_DBLCLKS gets a second plain button-down instead.
  PostMouse(WantsDoubleClicks(target) ? m.doubleClick : m.down, screen);
}

void InjectKeyDown(UINT virtualKey) {
  // The state table is indexed by the low byte; a key already down makes this an auto-repeat,
  // marked by bit 30 of lParam, with a repeat count of 1 either way.
  const bool repeat = Input().keyDown[virtualKey & 0xFF];
  Input().keyDown[virtualKey & 0xFF] = true;
  if (HWND target = KeyboardTarget()) PostMessageA(target, WM_KEYDOWN, virtualKey, repeat ? 0x40000001 : 1);
}

void InjectKeyUp(UINT virtualKey) {
  Input().keyDown[virtualKey & 0xFF] = false;
  // Bits 30 and 31 mark a key that was down and is being released.
  if (HWND target = KeyboardTarget()) PostMessageA(target, WM_KEYUP, virtualKey, LPARAM(0xC0000001u));
}

void InjectChar(char ch) {
  if (HWND target = KeyboardTarget()) PostMessageA(target, WM_CHAR, WPARAM(static_cast<unsigned char>(ch)), 1);
}

// Unlike a message loop, which paints no more often than frames are shown,
// this paints what is pending before it returns.
void PumpMessages() {
  MSG msg;
  do {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(int(msg.wParam));  // leave it for the real loop
        return;
      }
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  } while (FlushAllPaints());  // painting may post more
}

}  // namespace prtwin
