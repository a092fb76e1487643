// One-line edit control: a caret, a selection made with the mouse or with
// Shift and the arrow keys, Home/End, Backspace/Delete, typing that replaces
// the selection, a text limit, read-only mode, cut, copy and paste through
// the clipboard, and an optional validator that refuses characters. It tells
// its parent EN_SETFOCUS, EN_KILLFOCUS, EN_CHANGE and EN_MAXTEXT through
// WM_COMMAND, and takes its colours from the parent (WM_CTLCOLOREDIT, or
// WM_CTLCOLORSTATIC while read-only or disabled).
#pragma once

#include <memory>
#include <string>

#include "platform/framework/control.h"
#include "platform/framework/validator.h"

// Edit styles.
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_NOHIDESEL = 0x0100;
constexpr DWORD ES_READONLY = 0x0800;

// Edit messages.
constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_GETMODIFY = 0x00B8;
constexpr UINT EM_SETMODIFY = 0x00B9;
constexpr UINT EM_REPLACESEL = 0x00C2;
constexpr UINT EM_LIMITTEXT = 0x00C5;
constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;

// Notifications in the high word of WM_COMMAND's wParam.
constexpr UINT EN_SETFOCUS = 0x0100;
constexpr UINT EN_KILLFOCUS = 0x0200;
constexpr UINT EN_CHANGE = 0x0300;
constexpr UINT EN_MAXTEXT = 0x0501;

class TEdit : public TControl {
 public:
  // textLimit 0: the default limit of a one-line edit, 32,767 characters.
  static constexpr unsigned kDefaultTextLimit = 32767;
  static constexpr int kMargin = 2;

  TEdit(TWindow* parent, int id, const char* text, int x, int y, int w, int h, unsigned textLimit = 0);

  // The edit owns its validator; null removes it.
  void SetValidator(TValidator* validator) { mValidator.reset(validator); }
  TValidator* GetValidator() const { return mValidator.get(); }

  // Selection from `start` to `end` (the caret); both cut to the text.
  void SetSelection(int start, int end);
  void GetSelection(int& start, int& end) const;
  bool IsReadOnly() const;
  void SetReadOnly(bool readOnly);
  void LimitText(unsigned limit);
  unsigned GetTextLimit() const { return mTextLimit; }
  // The text as it stands.
  const std::string& GetText() const { return mText; }
  // Replaces the selection as typing would (the limit and the validator
  // apply); false when it was refused.
  bool ReplaceSelection(const std::string& text);
  // Clipboard operations; cut and paste do nothing while read-only.
  void Cut();
  void Copy();
  void Paste();

 protected:
  const char* GetClassName() const override { return "Edit"; }
  void GetWindowClass(WNDCLASSA& wc) const override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(HDC dc, bool erase, const TRect& rect) override;
  void EvKeyDown(UINT key, UINT repeatCount, UINT flags) override;
  void EvChar(UINT key, UINT repeatCount, UINT flags) override;
  void EvLButtonDown(UINT modKeys, const TPoint& point) override;
  void EvLButtonDblClk(UINT modKeys, const TPoint& point) override;
  void EvMouseMove(UINT modKeys, const TPoint& point) override;
  void EvLButtonUp(UINT modKeys, const TPoint& point) override;
  void EvSetFocus(HWND lostFocus) override;
  void EvKillFocus(HWND getFocus) override;

 private:
  bool HasFocus() const { return HWindow && ::GetFocus() == HWindow; }
  int SelectionStart() const { return std::min(mAnchor, mCaret); }
  int SelectionEnd() const { return std::max(mAnchor, mCaret); }
  void SetText(const char* text);
  // Moves the caret to `position`; the anchor stays with `extend`.
  void MoveCaret(int position, bool extend);
  void DeleteSelectionOr(int from, int to);
  void SelectWordAt(int position);
  int WordStart(int position) const;
  int WordEnd(int position) const;

  // Layout: x of a text position in client coordinates, and the position
  // nearest to an x.
  int TextWidth(int count) const;
  int TextOrigin() const;
  int XOf(int position) const;
  int PositionAt(int x) const;
  void ScrollToCaret();
  void PlaceCaret();
  void Changed();

  std::string mText;
  unsigned mTextLimit;
  int mAnchor = 0;
  int mCaret = 0;
  int mScroll = 0;  // pixels of text scrolled out on the left
  bool mModified = false;
  bool mSelecting = false;
  std::unique_ptr<TValidator> mValidator;
};
