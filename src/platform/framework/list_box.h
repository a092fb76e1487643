// Single-selection list box: rows of text (each with a number of the
// caller's), a selection made with the mouse or the arrow, page and
// Home/End keys, and a scroll bar of its own, drawn inside, when the rows do
// not fit (WS_VSCROLL asks for it). With LBS_NOTIFY it tells its parent
// LBN_SELCHANGE and LBN_DBLCLK; colours come from WM_CTLCOLORLISTBOX.
//
// The rows live in the object, so a list can be filled before its window
// exists (a combo box keeps its rows in a list box that has a window only
// while it is dropped down).
#pragma once

#include <string>
#include <vector>

#include "platform/framework/control.h"

constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;

constexpr UINT LB_ADDSTRING = 0x0180;
constexpr UINT LB_INSERTSTRING = 0x0181;
constexpr UINT LB_DELETESTRING = 0x0182;
constexpr UINT LB_RESETCONTENT = 0x0184;
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETTEXT = 0x0189;
constexpr UINT LB_GETTEXTLEN = 0x018A;
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_GETTOPINDEX = 0x018E;
constexpr UINT LB_FINDSTRING = 0x018F;
constexpr UINT LB_SETTOPINDEX = 0x0197;
constexpr UINT LB_GETITEMDATA = 0x0199;
constexpr UINT LB_SETITEMDATA = 0x019A;
constexpr UINT LB_GETITEMHEIGHT = 0x01A1;
constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;
constexpr LRESULT LB_ERR = -1;

constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;

class TListBox : public TControl {
 public:
  TListBox(TWindow* parent, int id, int x, int y, int w, int h);

  // Rows. Indexes run from 0; a bad index is refused with LB_ERR (-1).
  int AddString(const std::string& text);  // at the end, or in order with LBS_SORT
  int InsertString(const std::string& text, int index);  // -1: at the end
  int DeleteString(int index);  // the rows left, or LB_ERR
  void ClearList();
  int GetCount() const { return int(mRows.size()); }
  std::string GetString(int index) const;
  int SetItemData(int index, LPARAM data);
  LPARAM GetItemData(int index) const;
  // The first row from `after` + 1 onwards (wrapping) whose text starts with
  // `prefix` / equals `text`, both without regard to case; LB_ERR for none.
  int FindString(int after, const std::string& prefix) const;
  int FindStringExact(int after, const std::string& text) const;

  // The selected row, LB_ERR for none; -1 clears the selection. Selecting
  // from code tells nobody.
  int GetSelIndex() const { return mSelection; }
  int SetSelIndex(int index);
  int GetTopIndex() const { return mTop; }
  void SetTopIndex(int index);
  // The row at a client point, or LB_ERR.
  int RowAt(const TPoint& point) const;
  int GetItemHeight() const;
  int VisibleRows() const;
  // Scrolls so the row shows.
  void EnsureVisible(int index);
  // Whether a client point lies on the scroll bar, and a click there (an
  // arrow scrolls a row, the track a page).
  bool OnScrollBar(const TPoint& point) const { return HasScrollBar() && ScrollBarArea().Contains(point); }
  void ClickScrollBar(const TPoint& point);

 protected:
  const char* GetClassName() const override { return "ListBox"; }
  void GetWindowClass(WNDCLASSA& wc) const override;
  void SetupWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(HDC dc, bool erase, const TRect& rect) override;
  void EvLButtonDown(UINT modKeys, const TPoint& point) override;
  void EvLButtonDblClk(UINT modKeys, const TPoint& point) override;
  void EvMouseMove(UINT modKeys, const TPoint& point) override;
  void EvLButtonUp(UINT modKeys, const TPoint& point) override;
  void EvKeyDown(UINT key, UINT repeatCount, UINT flags) override;
  void EvSetFocus(HWND lostFocus) override;
  void EvKillFocus(HWND getFocus) override;

 private:
  struct Row {
    std::string text;
    LPARAM data = 0;
  };
  template <typename Match>
  int FindFrom(int after, Match&& matches) const;
  bool HasScrollBar() const;
  TRect RowsArea() const;
  TRect ScrollBarArea() const;
  void PaintScrollBar(HDC dc) const;
  // Selects a row as the user does: shown, told to the parent.
  void Choose(int index);
  void Repaint();

  std::vector<Row> mRows;
  int mSelection = -1;
  int mTop = 0;
  bool mTracking = false;
  bool mWantsScrollBar = false;
};
