/*
 * Paints a group box as an etched frame whose top runs through the middle of the title line. The
 * title's background is filled with the parent's static brush, which breaks the frame line behind
 * the text.
 */
#include "platform/framework/group_box.h"

#include <string>

namespace {

constexpr int kTitleIndent = 8;
constexpr int kTitlePadding = 2;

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
  // An empty title is measured as "X", so the frame sits at the same height with or without a
  // title.
  GetTextExtentPoint32A(dc, title.empty() ? "X" : title.c_str(), title.empty() ? 1 : int(title.size()), &extent);
  RECT frame = client;
  frame.top += extent.cy / 2;
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  if (!title.empty()) {
    RECT text{kTitleIndent, 0, kTitleIndent + extent.cx + 2 * kTitlePadding, extent.cy};
    FillRect(dc, &text, background);
    SetBkMode(dc, TRANSPARENT);
    text.left += kTitlePadding;
    DrawTextA(dc, title.c_str(), -1, &text, DT_LEFT | DT_TOP | DT_SINGLELINE);
  }
  SelectObject(dc, oldFont);
}
