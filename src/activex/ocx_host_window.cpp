/*
 * Draws the child window an ActiveX control sits in: a button-face fill when opaque, nothing when
 * transparent, and, once marked failed, a white box outlined and crossed in red with the control's
 * name centred in black.
 */
#include "activex/ocx_host_window.h"

#include <cstring>

namespace {

constexpr LONG kFailureFontHeight = -11;  // 8 points on the screen

}  // namespace

VOCXHostWindow::VOCXHostWindow(HWND parent, const RECT& rect, UINT id, std::string controlName, bool transparent)
    : CWnd(static_cast<TWindow*>(nullptr)), mControlName(std::move(controlName)), mTransparent(transparent) {
  SetParentHandle(parent);
  Attr.Style = kStyle;
  Attr.ExStyle = transparent ? WS_EX_TRANSPARENT : 0;
  Attr.X = rect.left;
  Attr.Y = rect.top;
  // Size comes from the edges: a rect from (10, 20) to (110, 70) gives a 100 by 50 window.
  Attr.W = rect.right - rect.left;
  Attr.H = rect.bottom - rect.top;
  Attr.Id = static_cast<int>(id);
}

void VOCXHostWindow::SetFailed(bool failed, bool redraw) {
  if (failed == mFailed) return;
  mFailed = failed;
  // Repaints only on a real change, and only when the window exists and the caller asks.
  if (redraw && GetHandle()) Invalidate(true);
}

bool VOCXHostWindow::EvEraseBkgnd(HDC) { return true; }  // Paint covers what shows

void VOCXHostWindow::Paint(HDC dc, bool, const TRect&) {
  // The failure drawing takes precedence over transparency.
  if (mFailed) return PaintFailure(dc);
  if (mTransparent) return;
  // Beneath the control, or in its place while it is being made.
  const RECT client = GetClientRect();
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
}

void VOCXHostWindow::PaintFailure(HDC dc) const {
  RECT client = GetClientRect();
  HBRUSH background = CreateSolidBrush(kFailureBackground);
  FillRect(dc, &client, background);
  DeleteObject(background);
  HPEN pen = CreatePen(PS_SOLID, 1, kFailureColor);
  HGDIOBJ previousPen = SelectObject(dc, pen);
  // The null brush makes Rectangle draw only the red outline over the white fill.
  HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, client.left, client.top, client.right, client.bottom);
  MoveToEx(dc, client.left, client.top, nullptr);
  // Client right and bottom are exclusive, hence the -1, so both diagonals end on the last pixel.
  LineTo(dc, client.right - 1, client.bottom - 1);
  MoveToEx(dc, client.left, client.bottom - 1, nullptr);
  LineTo(dc, client.right - 1, client.top);
  SelectObject(dc, previousBrush);
  // The previous objects go back into the context before the pen and font are deleted.
  SelectObject(dc, previousPen);
  DeleteObject(pen);

  LOGFONTA description{};
  description.lfHeight = kFailureFontHeight;
  description.lfWeight = FW_NORMAL;
  // Copying one byte short keeps the zero-initialised last byte as the terminator.
  std::strncpy(description.lfFaceName, kFailureFace, sizeof description.lfFaceName - 1);
  HFONT font = CreateFontIndirectA(&description);
  HGDIOBJ previousFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kFailureText);
  DrawTextA(dc, mControlName.c_str(), -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, previousFont);
  DeleteObject(font);
}
