/*
 * Implements a hand-drawn list box over a vector of rows, each a text and an LPARAM. mSelection
 * (-1 for none) and the top shown row mTop are kept in range by every operation. WindowProc maps
 * the LB_ messages onto the public methods, and row changes adjust both indices and repaint. Mouse
 * and keys select through Choose, the only sender of LBN_SELCHANGE here, while SetSelIndex changes
 * the selection silently. A WS_VSCROLL style becomes a scroll bar drawn and hit-tested inside the
 * client area, shown only while rows overflow.
 */
#include "platform/framework/list_box.h"

#include <algorithm>

#include "platform/sys/ascii_case.h"
#include "prtwin/control_drawing.h"

namespace {

constexpr int kTextIndent = 2;
constexpr int kMinThumb = 8;

}  // namespace

TListBox::TListBox(TWindow* parent, int id, int x, int y, int w, int h) : TControl(parent, id, nullptr, x, y, w, h) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LBS_NOTIFY;
}

void TListBox::GetWindowClass(WNDCLASSA& wc) const {
  TControl::GetWindowClass(wc);
  wc.style |= CS_DBLCLKS;
}

// The scroll bar is drawn inside the rows' area, not in a frame.
void TListBox::SetupWindow() {
  const LONG style = GetWindowLongA(HWindow, GWL_STYLE);
  // The bit is removed so the system adds no scroll bar of its own; mWantsScrollBar remembers it
  // for HasScrollBar.
  mWantsScrollBar = (style & WS_VSCROLL) != 0;
  if (mWantsScrollBar) SetWindowLongA(HWindow, GWL_STYLE, style & ~LONG(WS_VSCROLL));
  TControl::SetupWindow();
}

// --- rows -------------------------------------------------------------------------------

int TListBox::AddString(const std::string& text) {
  int index = GetCount();
  const DWORD style = HWindow ? DWORD(GetWindowLongA(HWindow, GWL_STYLE)) : Attr.Style;
  // With LBS_SORT the row goes before the first row it sorts before, ignoring case, so a duplicate
  // lands after the rows equal to it.
  if (style & LBS_SORT) {
    const auto at = std::find_if(mRows.begin(), mRows.end(),
                                 [&](const Row& r) { return prtwin::LessIgnoreCase(text, r.text); });
    index = int(at - mRows.begin());
  }
  return InsertString(text, index);
}

int TListBox::InsertString(const std::string& text, int index) {
  // -1 appends; any other index past the end is refused with LB_ERR.
  if (index == -1) index = GetCount();
  if (index < 0 || index > GetCount()) return int(LB_ERR);
  mRows.insert(mRows.begin() + index, Row{text, 0});
  // A selection at or after the insertion point moves down with its row.
  if (mSelection >= index) ++mSelection;
  Repaint();
  return index;
}

int TListBox::DeleteString(int index) {
  if (index < 0 || index >= GetCount()) return int(LB_ERR);
  mRows.erase(mRows.begin() + index);
  if (mSelection == index)
    mSelection = -1;
  else if (mSelection > index)
    --mSelection;
  // Re-clamps mTop against the smaller count, so deleting near the end scrolls back to keep the
  // view filled.
  SetTopIndex(mTop);
  Repaint();
  return GetCount();
}

void TListBox::ClearList() {
  mRows.clear();
  mSelection = -1;
  mTop = 0;
  Repaint();
}

std::string TListBox::GetString(int index) const {
  return index >= 0 && index < GetCount() ? mRows[size_t(index)].text : std::string();
}

int TListBox::SetItemData(int index, LPARAM data) {
  if (index < 0 || index >= GetCount()) return int(LB_ERR);
  mRows[size_t(index)].data = data;
  return 0;
}

LPARAM TListBox::GetItemData(int index) const {
  return index >= 0 && index < GetCount() ? mRows[size_t(index)].data : LB_ERR;
}

// The first row after `after` (wrapping round) that `matches` takes.
template <typename Match>
int TListBox::FindFrom(int after, Match&& matches) const {
  const int count = GetCount();
  // An out-of-range after searches from row 0; otherwise the search starts just after it and wraps
  // round, ending at after itself. With 5 rows and after 3 it checks 4, 0, 1, 2, 3. An empty list
  // gives LB_ERR.
  const int start = after < 0 || after >= count ? -1 : after;
  for (int i = 1; i <= count; ++i) {
    const int index = (start + i) % count;
    if (matches(mRows[size_t(index)].text)) return index;
  }
  return int(LB_ERR);
}

int TListBox::FindString(int after, const std::string& prefix) const {
  return FindFrom(after, [&](const std::string& text) { return prtwin::StartsWithIgnoreCase(text, prefix); });
}

int TListBox::FindStringExact(int after, const std::string& text) const {
  return FindFrom(after, [&](const std::string& row) { return prtwin::EqualsIgnoreCase(row, text); });
}

int TListBox::SetSelIndex(int index) {
  if (index < -1 || index >= GetCount()) return int(LB_ERR);
  if (index != mSelection) {
    mSelection = index;
    EnsureVisible(index);
    Repaint();
  }
  return index;
}

void TListBox::SetTopIndex(int index) {
  // The top row stays within 0..count-visible: with 10 rows and 4 visible, mTop runs from 0 to 6.
  const int top = std::clamp(index, 0, std::max(0, GetCount() - VisibleRows()));
  if (top == mTop) return;
  mTop = top;
  Repaint();
}

void TListBox::EnsureVisible(int index) {
  if (index < 0) return;
  if (index < mTop) SetTopIndex(index);
  // Scrolls just enough: row 9 with 4 visible rows from top 0 sets the top to 6, making it the
  // last visible row.
  if (index >= mTop + VisibleRows()) SetTopIndex(index - VisibleRows() + 1);
}

int TListBox::GetItemHeight() const { return LineHeight(); }

int TListBox::VisibleRows() const {
  // Without a window there is no client area to measure, so one row is assumed; a window shorter
  // than a row also counts one.
  if (!HWindow) return 1;
  return std::max(1, GetClientRect().Height() / GetItemHeight());
}

void TListBox::Repaint() {
  if (HWindow) Invalidate(true);
}

// --- geometry -------------------------------------------------------------------------------

bool TListBox::HasScrollBar() const { return mWantsScrollBar && GetCount() > VisibleRows(); }

TRect TListBox::ScrollBarArea() const {
  const TRect client = GetClientRect();
  return TRect(client.right - GetSystemMetrics(SM_CXVSCROLL), 0, client.right, client.bottom);
}

TRect TListBox::RowsArea() const {
  TRect area = GetClientRect();
  if (HasScrollBar()) area.right = ScrollBarArea().left;
  return area;
}

int TListBox::RowAt(const TPoint& point) const {
  if (!RowsArea().Contains(point)) return int(LB_ERR);
  // With mTop 3 and row height 16, y 40 maps to row 5; a point below the last row gives LB_ERR.
  const int index = mTop + point.y / GetItemHeight();
  return index < GetCount() ? index : int(LB_ERR);
}

// --- input ---------------------------------------------------------------------------------

void TListBox::Choose(int index) {
  // Choosing the selected row or an invalid one does nothing, so dragging within a row sends no
  // repeated notifications.
  if (index < 0 || index >= GetCount() || index == mSelection) return;
  SetSelIndex(index);
  if (GetWindowLongA(HWindow, GWL_STYLE) & LBS_NOTIFY) Notify(LBN_SELCHANGE);
}

void TListBox::EvLButtonDown(UINT, const TPoint& point) {
  if (::GetFocus() != HWindow) SetFocus();
  // A click on the scroll bar only scrolls: the selection does not change and the mouse is not
  // captured.
  if (OnScrollBar(point)) return ClickScrollBar(point);
  Choose(RowAt(point));
  mTracking = true;
  SetCapture();
}

void TListBox::EvLButtonDblClk(UINT, const TPoint& point) {
  if (RowAt(point) == LB_ERR) return;
  Choose(RowAt(point));
  if (GetWindowLongA(HWindow, GWL_STYLE) & LBS_NOTIFY) Notify(LBN_DBLCLK);
}

// While the button is held the selection follows the pointer, scrolling when
// it leaves the rows above or below.
void TListBox::EvMouseMove(UINT, const TPoint& point) {
  if (!mTracking) return;
  const TRect rows = RowsArea();
  // Above or below the rows, the row just outside the view is chosen and SetSelIndex scrolls it
  // in, one row per mouse move; beside the rows, x is clamped so a row is still hit.
  if (point.y < rows.top)
    Choose(std::max(0, mTop - 1));
  else if (point.y >= rows.bottom)
    Choose(std::min(GetCount() - 1, mTop + VisibleRows()));
  else
    Choose(RowAt(TPoint(std::clamp(int(point.x), int(rows.left), int(rows.right) - 1), point.y)));
}

void TListBox::EvLButtonUp(UINT, const TPoint&) {
  if (!mTracking) return;
  mTracking = false;
  ReleaseCapture();
}

void TListBox::ClickScrollBar(const TPoint& point) {
  const TRect bar = ScrollBarArea();
  const int arrow = bar.Width();
  const int page = VisibleRows();
  // The arrows are squares as tall as the bar is wide; a click between them pages by a whole view,
  // up above the bar's middle and down below it, wherever the thumb is.
  if (point.y < bar.top + arrow)
    SetTopIndex(mTop - 1);
  else if (point.y >= bar.bottom - arrow)
    SetTopIndex(mTop + 1);
  else
    SetTopIndex(point.y < bar.top + bar.Height() / 2 ? mTop - page : mTop + page);
}

void TListBox::EvKeyDown(UINT key, UINT repeatCount, UINT flags) {
  const int page = VisibleRows(), last = GetCount() - 1;
  // With no selection, current sits just above mTop, so Down chooses the top row.
  const int current = mSelection < 0 ? mTop - 1 : mSelection;
  switch (key) {
    case VK_UP: return Choose(std::max(0, current - 1));
    case VK_DOWN: return Choose(std::min(last, current + 1));
    // The page keys move one row less than a view; in an empty list last is -1 and Choose refuses
    // every target.
    case VK_PRIOR: return Choose(std::max(0, current - page + 1));
    case VK_NEXT: return Choose(std::min(last, current + page - 1));
    case VK_HOME: return Choose(0);
    case VK_END: return Choose(last);
    default: TControl::EvKeyDown(key, repeatCount, flags);
  }
}

void TListBox::EvSetFocus(HWND) { Repaint(); }

void TListBox::EvKillFocus(HWND) {
  if (mTracking) {
    mTracking = false;
    ReleaseCapture();
  }
  Repaint();
}

LRESULT TListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // For the string messages wParam carries the row index and lParam the text; a null text is taken
  // as empty.
  const int index = int(wParam);
  const char* text = reinterpret_cast<const char*>(lParam);
  switch (message) {
    case LB_ADDSTRING: return AddString(text ? text : "");
    case LB_INSERTSTRING: return InsertString(text ? text : "", index);
    case LB_DELETESTRING: return DeleteString(index);
    case LB_RESETCONTENT: ClearList(); return 0;
    case LB_SETCURSEL: return SetSelIndex(index);
    case LB_GETCURSEL: return mSelection;
    case LB_GETCOUNT: return GetCount();
    case LB_GETTEXTLEN: return index >= 0 && index < GetCount() ? LRESULT(GetString(index).size()) : LB_ERR;
    case LB_GETTEXT: {
      if (index < 0 || index >= GetCount() || !lParam) return LB_ERR;
      const std::string& row = mRows[size_t(index)].text;
      std::copy(row.begin(), row.end(), reinterpret_cast<char*>(lParam));
      reinterpret_cast<char*>(lParam)[row.size()] = '\0';
      return LRESULT(row.size());
    }
    case LB_GETTOPINDEX: return mTop;
    case LB_SETTOPINDEX: SetTopIndex(index); return 0;
    case LB_FINDSTRING: return FindString(index, text ? text : "");
    case LB_FINDSTRINGEXACT: return FindStringExact(index, text ? text : "");
    case LB_GETITEMDATA: return GetItemData(index);
    case LB_SETITEMDATA: return SetItemData(index, lParam);
    case LB_GETITEMHEIGHT: return GetItemHeight();
    default: return TControl::WindowProc(message, wParam, lParam);
  }
}

// --- painting ------------------------------------------------------------------------------

void TListBox::Paint(HDC dc, bool, const TRect&) {
  const TRect rows = RowsArea();
  FillRect(dc, &rows, ParentColors(dc, WM_CTLCOLORLISTBOX));
  // The text colour the dc holds after ParentColors is kept for the unselected rows.
  const COLORREF text = GetTextColor(dc);
  HGDIOBJ oldFont = SelectFont(dc);
  SetBkMode(dc, TRANSPARENT);
  const int height = GetItemHeight();
  // Rows are drawn from mTop until they run out or the area is full; the selected row is
  // highlighted and, while focused, framed by a focus rectangle.
  for (int i = mTop, y = rows.top; i < GetCount() && y < rows.bottom; ++i, y += height) {
    const TRect row(rows.left, y, rows.right, y + height);
    const bool selected = i == mSelection;
    if (selected) FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
    const std::string& label = mRows[size_t(i)].text;
    TextOutA(dc, row.left + kTextIndent, y, label.c_str(), int(label.size()));
    if (selected && ::GetFocus() == HWindow) DrawFocusRect(dc, &row);
  }
  SelectObject(dc, oldFont);
  // The scroll bar is drawn after the font is restored, over the strip RowsArea leaves out.
  if (HasScrollBar()) PaintScrollBar(dc);
}

void TListBox::PaintScrollBar(HDC dc) const {
  const TRect bar = ScrollBarArea();
  const int arrow = bar.Width();
  FillRect(dc, &bar, GetSysColorBrush(COLOR_SCROLLBAR));
  RECT up{bar.left, bar.top, bar.right, bar.top + arrow};
  RECT down{bar.left, bar.bottom - arrow, bar.right, bar.bottom};
  DrawFrameControl(dc, &up, DFC_SCROLL, DFCS_SCROLLUP);
  DrawFrameControl(dc, &down, DFC_SCROLL, DFCS_SCROLLDOWN);
  const int track = bar.Height() - 2 * arrow;
  const int count = std::max(1, GetCount());
  // The thumb takes the share of the track that the view takes of the rows, at least kMinThumb.
  // With a track of 100 and 4 of 20 rows visible, the thumb is 20 long, and mTop 8 of a range of
  // 16 puts it 40 pixels down.
  const int thumb = std::max(kMinThumb, track * VisibleRows() / count);
  const int range = std::max(1, count - VisibleRows());
  const int offset = (track - thumb) * mTop / range;
  RECT box{bar.left, bar.top + arrow + offset, bar.right, bar.top + arrow + offset + thumb};
  DrawEdge(dc, &box, EDGE_RAISED, BF_RECT | BF_MIDDLE);
}
