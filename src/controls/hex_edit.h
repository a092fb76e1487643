// Hex editor: a byte-array (or text) symbol shown and edited in two panes
// side by side, hexadecimal byte pairs and their characters, row for row.
// Typing in either pane overwrites the byte at the caret (appending at the
// end); Enter, or leaving the element while it is modified, sends the bytes.
// A marker above the element says the bytes are not sent yet. The panes'
// context menu writes the bytes to a file or reads them from one.
#pragma once

#include <istream>
#include <memory>
#include <string>

#include "controls/element_font.h"
#include "controls/element_window.h"
#include "model/elem.h"
#include "platform/framework/control.h"
#include "support/hint_window.h"

class VElemHexEdit;

// What both panes share: rows of the element's bytes, the caret and the
// selection, the keys, and the context menu.
class VHexEditPane : public VElementWindow<TControl> {
 public:
  enum Command { kWriteToFile = 101, kReadFromFile = 102 };

  VHexEditPane(VElemHexEdit& element, const TRect& r);

  // Characters per byte cell, and the x of a byte's cell in its row.
  virtual int CellsPerByte() const = 0;
  int BytesPerRow() const;
  // Scrolls so the caret's row shows and puts the caret there.
  void ShowCaretPlace();
  int GetTopRow() const { return mTopRow; }

 protected:
  void GetWindowClass(WNDCLASSA& wc) const override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(HDC dc, bool erase, const TRect& rect) override;
  void EvKeyDown(UINT key, UINT repeatCount, UINT flags) override;
  void EvChar(UINT key, UINT repeatCount, UINT flags) override;
  void EvLButtonDown(UINT modKeys, const TPoint& point) override;
  void EvMouseMove(UINT modKeys, const TPoint& point) override;
  void EvLButtonUp(UINT modKeys, const TPoint& point) override;
  void EvSetFocus(HWND lostFocus) override;
  void EvKillFocus(HWND getFocus) override;

  // The text of one byte in this pane, and what typing `c` does here
  // (false when the pane does not take it).
  virtual std::string CellText(unsigned char byte) const = 0;
  virtual bool Type(char c) = 0;

  VElemHexEdit& Hex() const;
  int CellWidth() const;
  // The x of the caret inside its byte cell (the hexadecimal pane's low
  // nibble sits one character in).
  virtual int CaretOffsetInCell() const { return 0; }

 private:
  void ShowContextMenu(LPARAM screenPoint);
  int ByteAt(const TPoint& point) const;
  int VisibleRows() const;

  int mTopRow = 0;
  bool mSelecting = false;
};

class VHexEditHexControl : public VHexEditPane {
 public:
  using VHexEditPane::VHexEditPane;
  int CellsPerByte() const override { return 3; }
  bool AtLowNibble() const { return mLowNibble; }
  void ResetNibble() { mLowNibble = false; }

 protected:
  const char* GetClassName() const override { return "HexEditHex"; }
  std::string CellText(unsigned char byte) const override;
  bool Type(char c) override;
  int CaretOffsetInCell() const override { return mLowNibble ? CellWidth() : 0; }

 private:
  bool mLowNibble = false;
};

class VHexEditTextControl : public VHexEditPane {
 public:
  using VHexEditPane::VHexEditPane;
  int CellsPerByte() const override { return 1; }

 protected:
  const char* GetClassName() const override { return "HexEditText"; }
  std::string CellText(unsigned char byte) const override;
  bool Type(char c) override;
};

class VElemHexEdit : public VSymbElem {
 public:
  static constexpr UINT kModifiedText = 19986;
  // The most bytes the editor holds: a longer value is cut to it, a larger
  // file is not read.
  static constexpr size_t kMaxBytes = 1 << 20;
  static constexpr const char* kWriteTitle = "Write EV-value to file";
  static constexpr const char* kReadTitle = "Read EV-value from file";
  static constexpr const char* kFileFilter = "Text files (*.txt)|*.TXT|All files (*.*)|*.*|";
  static constexpr const char* kFileNotFound = "File not found";
  static constexpr const char* kCannotWrite = "File cannot be written";
  static constexpr const char* kCannotRead = "File cannot be read";

  VElemHexEdit(VElemList* list, std::istream& line);
  ~VElemHexEdit() override;

  void Print(HDC dc, int x, int y) override;
  void Invalidate(bool erase) override;
  void InvalidateArea(const TRect& area, bool erase) override;
  void SymbolAttached() override;
  void SymbolDetached() override;
  void Enable() override { SymbolAttached(); }
  void Disable() override { SymbolDetached(); }
  bool IsInputElement() const override { return true; }
  const char* GetTypeTag() const override { return "ElemHexEdit"; }
  void AfterRead() override;
  COLORREF GetBackColor() const override { return mBackColour; }
  COLORREF GetForeColor() const override { return mTextColour; }
  VSymbValue GetValue() const override;
  void OnSymbolValue(const VSymbValue& value) override;

  // The bytes and the editing state the panes share.
  const std::string& GetBytes() const { return mText; }
  int GetCaret() const { return mCaret; }
  int SelectionStart() const { return std::min(mAnchor, mCaret); }
  int SelectionEnd() const { return std::max(mAnchor, mCaret); }
  void MoveCaret(int position, bool extend);
  // Sets the byte at the caret (appending at the end); false when full.
  bool PutByteAtCaret(unsigned char byte, bool advance);
  void DeleteBytes(int from, int to);
  void Revert();
  // Sends the bytes as the symbol's value when the user commits.
  void SendEdit();
  bool IsModified() const { return mModified; }
  bool OwnsWindow(HWND window) const;
  int BytesPerRow() const;
  void RepaintPanes();
  void WriteToFile();
  void ReadFromFile();

  unsigned GetFirstNumber() const { return mFirstNumber; }
  int GetViewMode() const { return mViewMode; }
  VHexEditHexControl* GetHexPane() const { return mHexPane.get(); }
  VHexEditTextControl* GetTextPane() const { return mTextPane.get(); }
  prt::VHintWindow* GetModifiedMarker() const { return mMarker.get(); }

 private:
  void Read(std::istream& line);
  void LayOutPanes();
  void SetModified(bool modified);
  std::string DefaultFileName() const;
  // Calls `act` for each pane there is, the hexadecimal one first.
  template <typename F>
  void ForEachPane(F&& act) const {
    if (mHexPane) act(*mHexPane);
    if (mTextPane) act(*mTextPane);
  }

  std::string mText;
  std::string mLastSeen;  // what was last received or sent
  unsigned mFirstNumber = 0;
  int mViewMode = 1;
  COLORREF mBackColour = RGB(255, 255, 255), mTextColour = RGB(0, 0, 0);
  VElementFont mFont;
  bool mModified = false;
  int mAnchor = 0, mCaret = 0;
  std::unique_ptr<VHexEditHexControl> mHexPane;
  std::unique_ptr<VHexEditTextControl> mTextPane;
  std::unique_ptr<prt::VHintWindow> mMarker;
};
