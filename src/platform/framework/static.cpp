/*
 * Keeps a static control's text within its limit, both at construction and on WM_SETTEXT, and
 * paints it word-wrapped in the colours its parent hands it.
 */
#include "platform/framework/static.h"

TStatic::TStatic(TWindow* parent, int id, const char* text, int x, int y, int w, int h, unsigned textLimit)
    : TControl(parent, id, text, x, y, w, h), mTextLimit(textLimit) {
  Title = Limited(text);
}

std::string TStatic::Limited(const char* text) const {
  std::string limited = text ? text : "";
  // The limit counts a terminator: limit 5 turns "abcdef" into "abcd". A null text becomes empty.
  if (mTextLimit && limited.size() >= mTextLimit) limited.resize(mTextLimit - 1);
  return limited;
}

LRESULT TStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTEXT) {
    Title = Limited(reinterpret_cast<const char*>(lParam));
    // The cut copy held in Title is what reaches the base, so the window's text is the limited
    // one.
    return TControl::WindowProc(message, wParam, reinterpret_cast<LPARAM>(Title.c_str()));
  }
  return TControl::WindowProc(message, wParam, lParam);
}

void TStatic::Paint(HDC dc, bool, const TRect&) {
  const TRect client = GetClientRect();
  FillRect(dc, &client, ParentColors(dc, WM_CTLCOLORSTATIC));
  SetBkMode(dc, TRANSPARENT);
  HGDIOBJ oldFont = SelectFont(dc);
  const DWORD style = DWORD(GetWindowLongA(HWindow, GWL_STYLE));
  UINT format = DT_WORDBREAK | DT_EXPANDTABS;
  // The low two style bits hold the alignment; SS_LEFT adds no flag.
  if ((style & 0x3) == SS_CENTER) format |= DT_CENTER;
  if ((style & 0x3) == SS_RIGHT) format |= DT_RIGHT;
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  TRect text = client;
  const std::string caption = GetWindowText();
  DrawTextA(dc, caption.c_str(), -1, &text, format);
  SelectObject(dc, oldFont);
}
