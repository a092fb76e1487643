// Drop-down list box (a combo box of style CBS_DROPDOWNLIST): a field showing
// the selected row and an arrow button; its rows drop down as a list window
// placed above everything else of its top-level window, and a click there,
// or Enter, chooses a row (CBN_SELCHANGE to the parent). Without the list
// dropped, the arrow keys, Home/End and typed letters choose rows at once.
// It tells its parent CBN_SETFOCUS, CBN_KILLFOCUS, CBN_DROPDOWN,
// CBN_CLOSEUP, CBN_SELENDOK and CBN_SELENDCANCEL as well.
//
// Of the window's height, the field takes what its font needs; the rest is
// the height of the dropped list (at least one row, or kDefaultDropRows
// rows when the rest holds none). WS_VSCROLL gives the dropped list its
// scroll bar; the field has none.
#pragma once

#include <string>

#include "platform/framework/list_box.h"

constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
constexpr DWORD CBS_SORT = 0x0100;
constexpr DWORD CBS_HASSTRINGS = 0x0200;

constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_DELETESTRING = 0x0144;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_INSERTSTRING = 0x014A;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_FINDSTRING = 0x014C;
constexpr UINT CB_SELECTSTRING = 0x014D;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_SHOWDROPDOWN = 0x014F;
constexpr UINT CB_GETITEMDATA = 0x0150;
constexpr UINT CB_SETITEMDATA = 0x0151;
constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
constexpr LRESULT CB_ERR = -1;

constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT CBN_SETFOCUS = 3;
constexpr UINT CBN_KILLFOCUS = 4;
constexpr UINT CBN_DROPDOWN = 7;
constexpr UINT CBN_CLOSEUP = 8;
constexpr UINT CBN_SELENDOK = 9;
constexpr UINT CBN_SELENDCANCEL = 10;

class TComboBox : public TControl {
 public:
  static constexpr int kDefaultDropRows = 8;
  static constexpr int kFieldPadding = 6;

  TComboBox(TWindow* parent, int id, int x, int y, int w, int h);

  // Rows, as in TListBox. Selecting from code tells nobody.
  int AddString(const std::string& text) { return mList.AddString(text); }
  int InsertString(const std::string& text, int index) { return mList.InsertString(text, index); }
  int DeleteString(int index);
  void ClearList();
  int GetCount() const { return mList.GetCount(); }
  std::string GetString(int index) const { return mList.GetString(index); }
  int SetItemData(int index, LPARAM data) { return mList.SetItemData(index, data); }
  LPARAM GetItemData(int index) const { return mList.GetItemData(index); }
  int FindString(int after, const std::string& prefix) const { return mList.FindString(after, prefix); }
  int FindStringExact(int after, const std::string& text) const { return mList.FindStringExact(after, text); }
  int GetSelIndex() const;
  int SetSelIndex(int index);

  void ShowDropDown(bool show);
  bool IsDropped() const { return mDropped; }
  // The dropped list's window (null while closed).
  HWND GetDroppedList() const { return mDropped ? mList.GetHandle() : nullptr; }
  int GetFieldHeight() const { return LineHeight() + kFieldPadding; }

 protected:
  const char* GetClassName() const override { return "ComboBox"; }
  void SetupWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(HDC dc, bool erase, const TRect& rect) override;
  void EvLButtonDown(UINT modKeys, const TPoint& point) override;
  void EvMouseMove(UINT modKeys, const TPoint& point) override;
  void EvLButtonUp(UINT modKeys, const TPoint& point) override;
  void EvKeyDown(UINT key, UINT repeatCount, UINT flags) override;
  void EvChar(UINT key, UINT repeatCount, UINT flags) override;
  void EvSetFocus(HWND lostFocus) override;
  void EvKillFocus(HWND getFocus) override;

 private:
  void FitField();
  void Drop();
  // Closes the list; `choose` takes its highlighted row.
  void CloseUp(bool choose);
  // Selects a row as the user does: shown, CBN_SELCHANGE when it changed.
  void Choose(int index);
  // A point of this window in the dropped list's coordinates.
  TPoint InList(const TPoint& point) const;
  bool OverList(const TPoint& point) const;
  TRect DropRect() const;

  TListBox mList;
  int mRequestedHeight;
  bool mDropped = false;
  bool mPressedSinceDrop = false;
  int mSelectionBeforeDrop = -1;
};

// The name the foundation classes give it.
using CComboBox = TComboBox;
