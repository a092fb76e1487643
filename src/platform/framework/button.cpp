/*
 * Handles push-button input and painting. A mouse press captures the mouse and tracks whether the
 * pointer is still over the button, and the space bar presses it without the mouse. Letting go
 * over the button runs Click, which calls Clicked and then sends BN_CLICKED to the parent. The
 * pressed look lives in the BST_PUSHED bit of mState, which SetPushed changes, repainting only on
 * a change. Losing focus, being disabled or losing capture ends a press without a click.
 */
#include "platform/framework/button.h"

namespace {

// The focus rectangle sits this far inside a push button's edge.
constexpr int kFocusInset = 3;

}  // namespace

TButton::TButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h, bool isDefault)
    : TControl(parent, id, text, x, y, w, h) {
  Attr.Style |= WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
}

void TButton::GetWindowClass(WNDCLASSA& wc) const {
  TControl::GetWindowClass(wc);
  // The assignment replaces whatever class style TControl::GetWindowClass set.
  wc.style = CS_DBLCLKS;  // a quick second press is a press all the same
}

DWORD TButton::Kind() const { return DWORD(GetWindowLongA(HWindow, GWL_STYLE)) & BS_TYPEMASK; }

LRESULT TButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case BM_GETSTATE: return LRESULT(mState);
    case BM_SETSTATE: SetPushed(wParam != 0); return 0;
    case BM_CLICK: Click(); return 0;
    case WM_CAPTURECHANGED:
      // Another window took the mouse: the press is over without a click.
      if (mTrackingMouse && reinterpret_cast<HWND>(lParam) != HWindow) {
        mTrackingMouse = false;
        SetPushed(false);
      }
      return 0;
    default: return TControl::WindowProc(message, wParam, lParam);
  }
}

void TButton::SetPushed(bool pushed) {
  if (pushed == IsPushed()) return;
  mState = pushed ? (mState | BST_PUSHED) : (mState & ~BST_PUSHED);
  Invalidate(false);
}

void TButton::Click() {
  // Clicked runs first, so the parent already sees the new check state when BN_CLICKED arrives.
  Clicked();
  if (HWND parent = ::GetParent(HWindow))
    ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID(HWindow)), WORD(BN_CLICKED)),
                   reinterpret_cast<LPARAM>(HWindow));
}

void TButton::CancelPress() {
  mSpaceDown = false;
  if (mTrackingMouse) {
    // The flag is cleared before ReleaseCapture, so the WM_CAPTURECHANGED it causes finds no press
    // to cancel.
    mTrackingMouse = false;
    ReleaseCapture();
  }
  SetPushed(false);
}

void TButton::EvLButtonDown(UINT, const TPoint&) {
  SetFocus();
  SetCapture();
  mTrackingMouse = true;
  SetPushed(true);
}

// CS_DBLCLKS turns a quick second press into WM_LBUTTONDBLCLK. The qualified call makes it a plain
// press, whatever a subclass overrides.
void TButton::EvLButtonDblClk(UINT modKeys, const TPoint& point) { TButton::EvLButtonDown(modKeys, point); }

void TButton::EvMouseMove(UINT, const TPoint& point) {
  if (mTrackingMouse) SetPushed(GetClientRect().Contains(point));
}

void TButton::EvLButtonUp(UINT, const TPoint& point) {
  if (!mTrackingMouse) return;
  mTrackingMouse = false;
  // The release point is tested before the press is undone; letting go outside the button ends the
  // press without a click.
  const bool releasedOverButton = GetClientRect().Contains(point);
  SetPushed(false);
  ReleaseCapture();
  if (releasedOverButton) Click();
}

void TButton::EvKeyDown(UINT key, UINT, UINT) {
  if (key != VK_SPACE || mSpaceDown || mTrackingMouse) return;  // repeats change nothing
  mSpaceDown = true;
  SetPushed(true);
}

void TButton::EvKeyUp(UINT key, UINT, UINT) {
  if (key != VK_SPACE || !mSpaceDown) return;
  mSpaceDown = false;
  SetPushed(false);
  Click();
}

void TButton::EvSetFocus(HWND) {
  mState |= BST_FOCUS;
  Invalidate(false);
}

void TButton::EvKillFocus(HWND) {
  mState &= ~BST_FOCUS;
  CancelPress();
  Invalidate(false);
}

void TButton::EvEnable(bool enabled) {
  if (!enabled) CancelPress();
}

void TButton::DrawCaption(HDC dc, const std::string& text, RECT r, UINT format) const {
  SetBkMode(dc, TRANSPARENT);
  if (IsWindowEnabled()) {
    DrawTextA(dc, text.c_str(), -1, &r, format);
    return;
  }
  RECT embossed = r;
  // The highlight copy one pixel down and right, with the shadow copy drawn over it, gives
  // disabled text its etched look.
  OffsetRect(&embossed, 1, 1);
  SetTextColor(dc, GetSysColor(COLOR_3DHIGHLIGHT));
  DrawTextA(dc, text.c_str(), -1, &embossed, format);
  SetTextColor(dc, GetSysColor(COLOR_3DSHADOW));
  DrawTextA(dc, text.c_str(), -1, &r, format);
}

void TButton::Paint(HDC dc, bool, const TRect&) {
  RECT face = GetClientRect();
  // A default button gets a one-pixel frame, and the face shrinks by one on each side to fit
  // inside it.
  if (Kind() == BS_DEFPUSHBUTTON) {
    FrameRect(dc, &face, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&face, -1, -1);
  }
  DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (IsPushed() ? DFCS_PUSHED : 0));
  // While pushed, the caption moves one pixel right and down with the sunken face.
  if (IsPushed()) OffsetRect(&face, 1, 1);
  const HGDIOBJ oldFont = SelectFont(dc);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  DrawCaption(dc, GetWindowText(), face, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, oldFont);
  if (mState & BST_FOCUS) {
    RECT focus = GetClientRect();
    InflateRect(&focus, -kFocusInset, -kFocusInset);
    DrawFocusRect(dc, &focus);
  }
}
