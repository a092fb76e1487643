// Input at screen points, as a display would deliver it. Tests, scripts and
// the X11 presenter all come through here.
#pragma once

#include "prtwin/winuser.h"

namespace prtwin {

enum class MouseButton { Left, Right, Middle };

// `modifiers` is a combination of MK_SHIFT and MK_CONTROL.
void InjectMouseMove(POINT screen, WPARAM modifiers = 0);
void InjectMouseDown(MouseButton button, POINT screen, WPARAM modifiers = 0);
void InjectMouseUp(MouseButton button, POINT screen, WPARAM modifiers = 0);
// The second press of a double click: WM_xBUTTONDBLCLK where the window's
// class asks for double clicks (CS_DBLCLKS), else a plain button down.
void InjectDoubleClick(MouseButton button, POINT screen, WPARAM modifiers = 0);
void InjectKeyDown(UINT virtualKey);
void InjectKeyUp(UINT virtualKey);
void InjectChar(char ch);

// The window that input at `screen` goes to: the capturing window, else the
// deepest visible, enabled window under the point.
HWND InputTargetAt(POINT screen);

// Delivers everything posted so far and paints what is pending, whether or
// not a frame is due.
void PumpMessages();

}  // namespace prtwin
