#include "platform/framework/group_box.h"

#include <string>


namespace {

constexpr int kTitleIndent = 8;
constexpr int kTitlePadding = 2;

void Line(HDC dc, int x0, int y0, int x1, int y1, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  const RECT r{x0, y0, x1, y1};
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// The classic etched rectangle: a shadow line with a highlight line inside.
void DrawEtchedFrame(HDC dc, const RECT& r) {
  const COLORREF shadow = GetSysColor(COLOR_3DSHADOW), light = GetSysColor(COLOR_3DHIGHLIGHT);
  Line(dc, r.left, r.top, r.right - 1, r.top + 1, shadow);
  Line(dc, r.left, r.top, r.left + 1, r.bottom - 1, shadow);
  Line(dc, r.left, r.bottom - 2, r.right - 1, r.bottom - 1, shadow);
  Line(dc, r.right - 2, r.top, r.right - 1, r.bottom - 1, shadow);
  Line(dc, r.left + 1, r.top + 1, r.right - 2, r.top + 2, light);
  Line(dc, r.left + 1, r.top + 1, r.left + 2, r.bottom - 2, light);
  Line(dc, r.left, r.bottom - 1, r.right, r.bottom, light);
  Line(dc, r.right - 1, r.top, r.right, r.bottom, light);
}

}  // namespace

TGroupBox::TGroupBox(TWindow* parent, int id, const char* text, int x, int y, int w, int h)
    : TControl(parent, id, text, x, y, w, h) {
  Attr.Style |= BS_GROUPBOX;
}

void TGroupBox::Paint(HDC dc, bool, const TRect&) {
  const TRect client = GetClientRect();
  HBRUSH background = ParentColors(dc, WM_CTLCOLORSTATIC);
  HGDIOBJ oldFont = SelectFont(dc);
  const std::string title = GetWindowText();
  SIZE extent{0, 0};
  GetTextExtentPoint32A(dc, title.empty() ? "X" : title.c_str(), title.empty() ? 1 : int(title.size()), &extent);
  RECT frame = client;
  frame.top += extent.cy / 2;
  DrawEtchedFrame(dc, frame);
  if (!title.empty()) {
    RECT text{kTitleIndent, 0, kTitleIndent + extent.cx + 2 * kTitlePadding, extent.cy};
    FillRect(dc, &text, background);
    SetBkMode(dc, TRANSPARENT);
    text.left += kTitlePadding;
    DrawTextA(dc, title.c_str(), -1, &text, DT_LEFT | DT_TOP | DT_SINGLELINE);
  }
  SelectObject(dc, oldFont);
}
