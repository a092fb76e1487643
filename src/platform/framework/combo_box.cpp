/*
 * Draws a drop-down list box as a self-painted field and keeps its rows and selection in a
 * TListBox, mList, whose window exists only while the list is dropped. Drop sends CBN_DROPDOWN,
 * sizes the list with DropRect, creates it as a child of the top-level window, remembers the
 * selection and captures the mouse. From then on, mouse and key input arrive here and only move
 * mList's highlight. CloseUp destroys the list window, puts back the remembered selection, and
 * hands the highlighted row to Choose when the row is taken. Choose is the one path that sends
 * CBN_SELCHANGE. While the list is dropped, GetSelIndex reports the remembered selection, not the
 * highlight.
 */
#include "platform/framework/combo_box.h"

#include <algorithm>

#include "prtwin/control_drawing.h"

namespace {

constexpr int kTextIndent = 2;
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPSIBLINGS;
// F4, since VK_F1 through VK_F4 are consecutive codes.
constexpr UINT kF4 = VK_F1 + 3;

// GetKeyState is negative while the key is held down.
bool AltHeld() { return GetKeyState(VK_MENU) < 0; }

}  // namespace

TComboBox::TComboBox(TWindow* parent, int id, int x, int y, int w, int h)
    : TControl(parent, id, nullptr, x, y, w, h), mList(static_cast<TWindow*>(nullptr), 0, 0, 0, 0, 0), mRequestedHeight(h) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST;
}

// The scroll bars of the style belong to the dropped list.
void TComboBox::SetupWindow() {
  const LONG style = GetWindowLongA(HWindow, GWL_STYLE);
  const LONG bars = LONG(WS_VSCROLL | WS_HSCROLL);
  // The list may take only a vertical scroll bar; the field keeps neither bar.
  mList.Attr.Style = kListStyle | (DWORD(style) & WS_VSCROLL);
  if (style & bars) SetWindowLongA(HWindow, GWL_STYLE, style & ~bars);
  if (style & CBS_SORT) mList.Attr.Style |= LBS_SORT;
  // FitField needs the window handle, so it runs after the base setup.
  TControl::SetupWindow();
  FitField();
}

void TComboBox::FitField() {
  // Keeps the width and sets the height to the font's line height plus 6; a 13-pixel font gives
  // 19.
  if (HWindow) SetWindowPos(nullptr, 0, 0, GetWindowRect().Width(), GetFieldHeight(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int TComboBox::DeleteString(int index) {
  const int left = mList.DeleteString(index);
  if (HWindow) Invalidate(true);
  return left;
}

void TComboBox::ClearList() {
  // The list is closed first so that no list window stays up over rows that are being removed.
  CloseUp(false);
  mList.ClearList();
  if (HWindow) Invalidate(true);
}

int TComboBox::GetSelIndex() const { return mDropped ? mSelectionBeforeDrop : mList.GetSelIndex(); }

int TComboBox::SetSelIndex(int index) {
  // Closing first puts back the remembered selection, and only then is the new index set; in the
  // other order the restore would overwrite it.
  if (mDropped) CloseUp(false);
  const int result = mList.SetSelIndex(index);
  if (HWindow) Invalidate(true);
  return result;
}

void TComboBox::Choose(int index) {
  if (index < 0 || index >= GetCount()) return;
  // Compared before the change, so CBN_SELCHANGE goes out only for a different row.
  const bool changed = index != mList.GetSelIndex();
  mList.SetSelIndex(index);
  Invalidate(true);
  if (changed) Notify(CBN_SELCHANGE);
}

// --- the dropped list ---------------------------------------------------------------------

// Below the field in the top-level window, or above it when it does not fit
// below but does above.
TRect TComboBox::DropRect() const {
  const HWND top = GetAncestorTopLevel(HWindow);
  const int rowHeight = LineHeight();  // the list gets this box's font
  // Requested height 150, field 19 and rows of 13 pixels give (150 - 19) / 13 = 10 rows of room.
  const int roomRows = (mRequestedHeight - GetFieldHeight()) / std::max(1, rowHeight);
  // With no room the list gets 8 rows. The count is then clamped to the number of rows, but never
  // below 1: with 3 rows and room for 10 it shows 3, and an empty list still shows 1.
  const int rows = std::clamp(roomRows > 0 ? roomRows : kDefaultDropRows, 1, std::max(1, GetCount()));
  const int border = 2 * GetSystemMetrics(SM_CYBORDER);
  const TRect field = GetWindowRect();
  POINT below{field.left, field.bottom}, above{field.left, field.top};
  ::ScreenToClient(top, &below);
  ::ScreenToClient(top, &above);
  RECT topClient{};
  ::GetClientRect(top, &topClient);
  const int height = rows * rowHeight + border;
  const bool fitsBelow = below.y + height <= topClient.bottom;
  // Opens above only when it does not fit below but does fit above; when it fits neither way it
  // stays below.
  const int y = fitsBelow || above.y - height < 0 ? below.y : above.y - height;
  return TRect(below.x, y, below.x + field.Width(), y + height);
}

void TComboBox::Drop() {
  if (mDropped || !HWindow) return;
  // Sent before DropRect counts the rows, so a parent can fill the list in answer and have those
  // rows counted.
  Notify(CBN_DROPDOWN);
  const TRect r = DropRect();
  mList.Attr.X = r.left, mList.Attr.Y = r.top, mList.Attr.W = r.Width(), mList.Attr.H = r.Height();
  // Parenting to the top-level window keeps the list from being clipped by the field's own parent.
  mList.SetParentHandle(GetAncestorTopLevel(HWindow));
  // If creation fails the box stays closed, although CBN_DROPDOWN has already gone out.
  if (!mList.Create()) return;
  // Gives the list the field's font, so its rows match the LineHeight that DropRect used.
  mList.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetFont()), FALSE);
  ::SetWindowPos(mList.GetHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  mSelectionBeforeDrop = mList.GetSelIndex();
  mList.EnsureVisible(mSelectionBeforeDrop);
  mDropped = true;
  mPressedSinceDrop = false;
  // Capture sends presses outside the list here, where EvLButtonDown closes it.
  SetCapture();
  Invalidate(true);
}

void TComboBox::CloseUp(bool choose) {
  if (!mDropped) return;
  // Read before Destroy, because after it the selection is reset to the remembered one.
  const int highlighted = mList.GetSelIndex();
  mDropped = false;
  mList.Destroy();
  // Restoring here makes Choose compare against the selection from before the drop, so
  // CBN_SELCHANGE follows only a real change.
  mList.SetSelIndex(mSelectionBeforeDrop);
  ReleaseCapture();
  Notify(choose ? CBN_SELENDOK : CBN_SELENDCANCEL);
  Notify(CBN_CLOSEUP);
  // Comes after CBN_SELENDOK and CBN_CLOSEUP; a highlight of -1 is ignored by Choose.
  if (choose) Choose(highlighted);
  Invalidate(true);
}

void TComboBox::ShowDropDown(bool show) {
  if (show)
    Drop();
  else
    CloseUp(false);
}

TPoint TComboBox::InList(const TPoint& point) const {
  POINT p = point;
  ::MapWindowPoints(HWindow, mList.GetHandle(), &p, 1);
  return TPoint(p);
}

bool TComboBox::OverList(const TPoint& point) const { return mDropped && mList.GetClientRect().Contains(InList(point)); }

// --- input ---------------------------------------------------------------------------------

// A press on the field drops the list or closes it; while it is dropped a
// press elsewhere closes it and a press on it picks the row under the
// pointer (chosen on release).
void TComboBox::EvLButtonDown(UINT, const TPoint& point) {
  if (::GetFocus() != HWindow) SetFocus();
  // When closed, any press drops the list.
  if (!mDropped) return Drop();
  if (OverList(point)) {
    const TPoint inList = InList(point);
    if (mList.OnScrollBar(inList)) return mList.ClickScrollBar(inList);
    // Marks a fresh press, so its release takes the row even when it is the remembered one.
    mPressedSinceDrop = true;
    if (mList.RowAt(inList) != LB_ERR) mList.SetSelIndex(mList.RowAt(inList));
    return;
  }
  // A press on the field or outside the list closes it without choosing.
  CloseUp(false);
}

void TComboBox::EvMouseMove(UINT, const TPoint& point) {
  // With the mouse captured, moves over the list arrive here and highlight the row under the
  // pointer.
  if (!OverList(point)) return;
  const int row = mList.RowAt(InList(point));
  if (row != LB_ERR) mList.SetSelIndex(row);
}

// The release of the press that dropped the list leaves it open, unless the
// pointer was dragged onto a row.
void TComboBox::EvLButtonUp(UINT, const TPoint& point) {
  if (!mDropped || !OverList(point)) return;
  const TPoint inList = InList(point);
  if (mList.OnScrollBar(inList) || mList.RowAt(inList) == LB_ERR) return;
  // Row 2 is remembered: releasing the dropping press over row 2 keeps the list open, while
  // releasing over row 5 chooses 5.
  if (mPressedSinceDrop || mList.RowAt(inList) != mSelectionBeforeDrop) CloseUp(true);
}

void TComboBox::EvKeyDown(UINT key, UINT repeatCount, UINT flags) {
  // Closing the list with these keys takes the highlighted row.
  if (key == kF4 || ((key == VK_DOWN || key == VK_UP) && AltHeld())) return mDropped ? CloseUp(true) : Drop();
  if (mDropped && key == VK_RETURN) return CloseUp(true);
  if (mDropped && key == VK_ESCAPE) return CloseUp(false);
  // With no selection (-1), Up gives 0 and Down gives min(last, 0). In an empty list last is -1,
  // and Choose ignores both results.
  const int current = mList.GetSelIndex(), last = GetCount() - 1;
  int target = -1;
  switch (key) {
    case VK_UP:
    case VK_LEFT: target = std::max(0, current - 1); break;
    case VK_DOWN:
    case VK_RIGHT: target = std::min(last, current + 1); break;
    // Page keys move 7 rows, one less than a full list; from row 10, Page Up goes to row 3.
    case VK_PRIOR: target = std::max(0, current - kDefaultDropRows + 1); break;
    case VK_NEXT: target = std::min(last, current + kDefaultDropRows - 1); break;
    case VK_HOME: target = 0; break;
    case VK_END: target = last; break;
    default: return TControl::EvKeyDown(key, repeatCount, flags);
  }
  if (mDropped)
    mList.SetSelIndex(target);  // only highlighted until chosen
  else
    Choose(target);
}

// A typed character goes to the next row starting with it.
void TComboBox::EvChar(UINT key, UINT, UINT) {
  if (key < ' ') return;
  // Looks for the next row, after the current one, whose text starts with this one character.
  const int found = mList.FindString(mList.GetSelIndex(), std::string(1, char(key)));
  if (found == LB_ERR) return;
  if (mDropped)
    mList.SetSelIndex(found);
  else
    Choose(found);
}

void TComboBox::EvSetFocus(HWND) {
  Invalidate(true);
  Notify(CBN_SETFOCUS);
}

void TComboBox::EvKillFocus(HWND) {
  // Losing the focus closes the list without choosing.
  CloseUp(false);
  Invalidate(true);
  Notify(CBN_KILLFOCUS);
}

LRESULT TComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const int index = int(wParam);
  const char* text = reinterpret_cast<const char*>(lParam);
  switch (message) {
    // A null text pointer counts as an empty string.
    case CB_ADDSTRING: return AddString(text ? text : "");
    case CB_INSERTSTRING: return InsertString(text ? text : "", index);
    case CB_DELETESTRING: return DeleteString(index);
    case CB_RESETCONTENT: ClearList(); return 0;
    case CB_GETCOUNT: return GetCount();
    case CB_GETCURSEL: return GetSelIndex();
    case CB_SETCURSEL: return SetSelIndex(index);
    case CB_GETLBTEXT:
    case CB_GETLBTEXTLEN: return mList.SendMessage(message == CB_GETLBTEXT ? LB_GETTEXT : LB_GETTEXTLEN, wParam, lParam);
    case CB_FINDSTRING: return FindString(index, text ? text : "");
    case CB_FINDSTRINGEXACT: return FindStringExact(index, text ? text : "");
    case CB_SELECTSTRING: {
      const int found = FindString(index, text ? text : "");
      // Selects by prefix, as SetSelIndex does, so nobody is notified.
      return found == LB_ERR ? CB_ERR : SetSelIndex(found);
    }
    case CB_GETITEMDATA: return GetItemData(index);
    case CB_SETITEMDATA: return SetItemData(index, lParam);
    case CB_SHOWDROPDOWN: ShowDropDown(wParam != 0); return TRUE;
    case CB_GETDROPPEDSTATE: return mDropped ? TRUE : FALSE;
    case WM_SETFONT: {
      const LRESULT result = TControl::WindowProc(message, wParam, lParam);
      // The field height depends on the font, so the window is refitted after a font change.
      FitField();
      return result;
    }
    default: return TControl::WindowProc(message, wParam, lParam);
  }
}

// --- painting --------------------------------------------------------------------------------

// A sunken field with the arrow button at its right; the selected row's
// text, highlighted while the box has the focus.
void TComboBox::Paint(HDC dc, bool, const TRect&) {
  RECT inner = GetClientRect();
  // BF_ADJUST shrinks `inner` to the area inside the sunken edge.
  DrawEdge(dc, &inner, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  // The arrow button is as wide as a vertical scroll bar.
  RECT button{inner.right - GetSystemMetrics(SM_CXVSCROLL), inner.top, inner.right, inner.bottom};
  UINT buttonState = DFCS_SCROLLDOWN;
  if (mDropped) buttonState |= DFCS_PUSHED;
  if (!IsWindowEnabled()) buttonState |= DFCS_INACTIVE;
  DrawFrameControl(dc, &button, DFC_SCROLL, buttonState);
  RECT field{inner.left, inner.top, button.left, inner.bottom};
  FillRect(dc, &field, ParentColors(dc, WM_CTLCOLORLISTBOX));
  const int selected = GetSelIndex();
  // With no selection the field is left empty.
  if (selected < 0) return;
  // The highlight shows only while the box has the focus and the list is closed.
  const bool focused = ::GetFocus() == HWindow && !mDropped;
  RECT band = field;
  // Inset by 1 pixel, so the highlight and focus rectangle sit inside the field.
  InflateRect(&band, -1, -1);
  if (focused) {
    FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  HGDIOBJ oldFont = SelectFont(dc);
  SetBkMode(dc, TRANSPARENT);
  const std::string text = GetString(selected);
  RECT textRect{band.left + kTextIndent, band.top, band.right, band.bottom};
  // DT_NOPREFIX shows '&' literally.
  DrawTextA(dc, text.c_str(), int(text.size()), &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, oldFont);
  if (focused) DrawFocusRect(dc, &band);
}
