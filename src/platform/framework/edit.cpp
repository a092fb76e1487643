/*
 * Implements a hand-drawn one-line edit. The text lives in mText, and the selection runs from
 * mAnchor to mCaret, either of which may be the larger. Keys, characters and the mouse move the
 * caret through MoveCaret or edit through ReplaceSelection, the one path by which input changes
 * the text. ReplaceSelection applies the limit and the validator, then Changed copies the text to
 * the window, scrolls, repaints, places the system caret and sends EN_CHANGE. Layout turns
 * positions into pixels by measuring prefixes of the text from TextOrigin, which folds in the
 * alignment and the sideways scroll mScroll.
 */
#include "platform/framework/edit.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "prtwin/caret.h"
#include "prtwin/clipboard.h"

namespace {

constexpr char kCtrlA = 1, kCtrlC = 3, kCtrlV = 22, kCtrlX = 24;
constexpr int kCaretWidth = 1;

bool ShiftHeld() { return GetKeyState(VK_SHIFT) < 0; }
bool ControlHeld() { return GetKeyState(VK_CONTROL) < 0; }
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

using prtwin::ClipboardText;
using prtwin::SetClipboardText;

// What a one-line edit keeps of pasted text: up to the first line end.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

}  // namespace

TEdit::TEdit(TWindow* parent, int id, const char* text, int x, int y, int w, int h, unsigned textLimit)
    : TControl(parent, id, text, x, y, w, h), mText(text ? text : ""), mTextLimit(textLimit ? textLimit : kDefaultTextLimit) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL;
}

void TEdit::GetWindowClass(WNDCLASSA& wc) const {
  TControl::GetWindowClass(wc);
  wc.style |= CS_DBLCLKS;
}

LRESULT TEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT:
      SetText(reinterpret_cast<const char*>(lParam));
      return TRUE;
    // Reports the selection in order, start first, whichever way it was made; the return packs
    // start in the low word and end in the high word, so 3 to 7 gives 0x00070003.
    case EM_GETSEL: {
      int start = 0, end = 0;
      GetSelection(start, end);
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = DWORD(start);
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = DWORD(end);
      return LRESULT(DWORD(start) | (DWORD(end) << 16));
    }
    case EM_SETSEL: SetSelection(int(wParam), int(lParam)); return 0;
    case EM_REPLACESEL: ReplaceSelection(lParam ? reinterpret_cast<const char*>(lParam) : ""); return 0;
    case EM_GETMODIFY: return mModified ? TRUE : FALSE;
    case EM_SETMODIFY: mModified = wParam != 0; return 0;
    case EM_LIMITTEXT: LimitText(unsigned(wParam)); return 0;
    case EM_GETLIMITTEXT: return LRESULT(mTextLimit);
    case EM_SETREADONLY: SetReadOnly(wParam != 0); return TRUE;
    case WM_CUT: Cut(); return 0;
    case WM_COPY: Copy(); return 0;
    case WM_PASTE: Paste(); return 0;
    case WM_CLEAR:
      if (!IsReadOnly()) DeleteSelectionOr(mCaret, mCaret);
      return 0;
    default: return TControl::WindowProc(message, wParam, lParam);
  }
}

// The window keeps its own copy of the text too, for WM_GETTEXT. A one-line
// edit shows text set from outside from its start, without a selection.
void TEdit::SetText(const char* text) {
  mText = text ? text : "";
  DefWindowProcA(HWindow, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(mText.c_str()));
  // Setting the text from outside clears the modified flag, though it still sends EN_CHANGE.
  mAnchor = mCaret = 0;
  mScroll = 0;
  mModified = false;
  Invalidate(true);
  PlaceCaret();
  Notify(EN_CHANGE);
}

// Runs after every edit made through ReplaceSelection; unlike SetText it keeps the caret where the
// edit left it and marks the text modified.
void TEdit::Changed() {
  DefWindowProcA(HWindow, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(mText.c_str()));
  mModified = true;
  ScrollToCaret();
  Invalidate(true);
  PlaceCaret();
  Notify(EN_CHANGE);
}

void TEdit::SetSelection(int start, int end) {
  const int length = int(mText.size());
  if (start < 0) {  // -1 removes the selection, keeping the caret
    mAnchor = mCaret;
  } else {
    mAnchor = std::min(start, length);
    // A negative end selects to the end of the text, as Ctrl+A's SetSelection(0, -1) does; the
    // caret goes to end, so a backwards range keeps the caret on the left.
    mCaret = end < 0 ? length : std::min(end, length);
  }
  ScrollToCaret();
  Invalidate(true);
  PlaceCaret();
}

void TEdit::GetSelection(int& start, int& end) const {
  start = SelectionStart();
  end = SelectionEnd();
}

bool TEdit::IsReadOnly() const {
  // Before the window exists the style comes from Attr.Style, afterwards from the window itself.
  return HWindow ? (GetWindowLongA(HWindow, GWL_STYLE) & ES_READONLY) != 0 : (Attr.Style & ES_READONLY) != 0;
}

void TEdit::SetReadOnly(bool readOnly) {
  Attr.Style = readOnly ? (Attr.Style | ES_READONLY) : (Attr.Style & ~ES_READONLY);
  if (!HWindow) return;
  const LONG style = GetWindowLongA(HWindow, GWL_STYLE);
  SetWindowLongA(HWindow, GWL_STYLE, readOnly ? LONG(style | ES_READONLY) : LONG(style & ~ES_READONLY));
  Invalidate(true);
}

void TEdit::LimitText(unsigned limit) { mTextLimit = limit ? limit : kDefaultTextLimit; }

// Typing, pasting and replacing all come here: the text limit cuts what does
// not fit, and the validator may refuse the result as a whole.
bool TEdit::ReplaceSelection(const std::string& text) {
  if (IsReadOnly()) return false;
  const size_t start = size_t(SelectionStart()), end = size_t(SelectionEnd());
  // room is how many characters may go in: the limit less what stays outside the selection, never
  // below zero. With limit 10, 8 characters and 2 selected, 6 stay and room is 4, so pasting
  // "abcdef" inserts "abcd" and sends EN_MAXTEXT.
  const size_t room = mTextLimit - std::min<size_t>(mTextLimit, mText.size() - (end - start));
  std::string inserted = FirstLine(text);
  const bool cut = inserted.size() > room;
  if (cut) inserted.resize(room);
  // Nothing to insert and nothing to delete means no change, though a paste cut down to nothing
  // still reports the limit.
  if (inserted.empty() && start == end) {
    if (cut) Notify(EN_MAXTEXT);
    return false;
  }
  std::string candidate = mText.substr(0, start) + inserted + mText.substr(end);
  // The validator sees the whole text as it would become; a refusal leaves the text and the
  // selection untouched.
  if (mValidator && !mValidator->IsValidInput(candidate, false)) return false;
  mText = std::move(candidate);
  // The caret and anchor land just after what was inserted, with no selection.
  mAnchor = mCaret = int(start + inserted.size());
  Changed();
  if (cut) Notify(EN_MAXTEXT);
  return true;
}

void TEdit::DeleteSelectionOr(int from, int to) {
  if (mAnchor == mCaret) {
    // Without a selection, from..to is cut to the text and selected, so Backspace at 0 or Delete
    // at the end does nothing.
    from = std::clamp(from, 0, int(mText.size()));
    to = std::clamp(to, 0, int(mText.size()));
    if (from == to) return;
    mAnchor = from;
    mCaret = to;
  }
  ReplaceSelection(std::string());
}

void TEdit::Cut() {
  if (IsReadOnly() || mAnchor == mCaret) return;
  Copy();
  // The deletion goes through ReplaceSelection, so the validator can refuse it after the text is
  // already on the clipboard.
  ReplaceSelection(std::string());
}

void TEdit::Copy() {
  if (mAnchor != mCaret) SetClipboardText(HWindow, mText.substr(size_t(SelectionStart()), size_t(SelectionEnd() - SelectionStart())));
}

void TEdit::Paste() {
  // An empty clipboard leaves the text alone; ReplaceSelection keeps only the first line of what
  // is pasted.
  const std::string text = ClipboardText(HWindow);
  if (!text.empty()) ReplaceSelection(text);
}

void TEdit::MoveCaret(int position, bool extend) {
  mCaret = std::clamp(position, 0, int(mText.size()));
  if (!extend) mAnchor = mCaret;
  ScrollToCaret();
  Invalidate(true);
  PlaceCaret();
}

// Steps back over non-word characters and then over a word, landing on the start of the word
// before: in "foo bar" it returns 4 from 7, and 0 from 4.
int TEdit::WordStart(int position) const {
  while (position > 0 && !IsWordChar(mText[size_t(position - 1)])) --position;
  while (position > 0 && IsWordChar(mText[size_t(position - 1)])) --position;
  return position;
}

// Steps over the rest of a word and the gap after it, landing on the start of the next word: in
// "foo bar" it returns 4 from 0, and 7 from 4.
int TEdit::WordEnd(int position) const {
  const int length = int(mText.size());
  while (position < length && IsWordChar(mText[size_t(position)])) ++position;
  while (position < length && !IsWordChar(mText[size_t(position)])) ++position;
  return position;
}

void TEdit::SelectWordAt(int position) {
  // Spreads out over word characters in both directions; between two non-word characters the
  // selection stays empty.
  int start = position, end = position;
  const int length = int(mText.size());
  while (start > 0 && IsWordChar(mText[size_t(start - 1)])) --start;
  while (end < length && IsWordChar(mText[size_t(end)])) ++end;
  SetSelection(start, end);
}

void TEdit::EvKeyDown(UINT key, UINT, UINT) {
  const bool shift = ShiftHeld(), control = ControlHeld();
  // Without Shift an existing selection collapses: plain Left and Right jump to its near end
  // instead of moving one character.
  const bool collapse = !shift && mAnchor != mCaret;
  switch (key) {
    case VK_LEFT:
      if (collapse && !control) return MoveCaret(SelectionStart(), false);
      // Shift keeps the anchor so the selection grows; Ctrl moves by words.
      return MoveCaret(control ? WordStart(mCaret) : mCaret - 1, shift);
    case VK_RIGHT:
      if (collapse && !control) return MoveCaret(SelectionEnd(), false);
      return MoveCaret(control ? WordEnd(mCaret) : mCaret + 1, shift);
    case VK_HOME: return MoveCaret(0, shift);
    case VK_END: return MoveCaret(int(mText.size()), shift);
    case VK_DELETE:
      if (shift) return Cut();
      if (!IsReadOnly()) DeleteSelectionOr(mCaret, mCaret + 1);
      return;
    case VK_INSERT:
      if (control) return Copy();
      if (shift) return Paste();
      return;
    default: DefaultProcessing();
  }
}

// Printable characters replace the selection; the control characters that
// Ctrl makes copy, cut, paste or select everything.
void TEdit::EvChar(UINT key, UINT, UINT) {
  const char c = char(key);
  switch (c) {
    // Backspace deletes the selection, or else the character before the caret.
    case '\b':
      if (!IsReadOnly()) DeleteSelectionOr(mCaret - 1, mCaret);
      return;
    case kCtrlA: return SetSelection(0, -1);
    case kCtrlC: return Copy();
    case kCtrlX: return Cut();
    case kCtrlV: return Paste();
    default:
      // Characters below space and DEL are dropped; bytes from 0x80 up pass, because the cast to
      // unsigned char keeps them positive.
      if (static_cast<unsigned char>(c) >= ' ' && c != 0x7F) ReplaceSelection(std::string(1, c));
  }
}

void TEdit::EvLButtonDown(UINT modKeys, const TPoint& point) {
  if (!HasFocus()) SetFocus();
  MoveCaret(PositionAt(point.x), (modKeys & MK_SHIFT) != 0);
  mSelecting = true;
  // The capture keeps mouse moves coming while dragging outside the window, until the button is
  // released or the focus leaves.
  SetCapture();
}

void TEdit::EvLButtonDblClk(UINT, const TPoint& point) { SelectWordAt(PositionAt(point.x)); }

void TEdit::EvMouseMove(UINT, const TPoint& point) {
  if (mSelecting) MoveCaret(PositionAt(point.x), true);
}

void TEdit::EvLButtonUp(UINT, const TPoint&) {
  if (!mSelecting) return;
  mSelecting = false;
  ReleaseCapture();
}

void TEdit::EvSetFocus(HWND) {
  // The caret is created on each focus gain and destroyed on loss, because there is one system
  // caret; LineHeight gives its height.
  CreateCaret(HWindow, nullptr, kCaretWidth, LineHeight());
  PlaceCaret();
  ShowCaret(HWindow);
  Invalidate(true);  // the selection shows while focused
  Notify(EN_SETFOCUS);
}

void TEdit::EvKillFocus(HWND) {
  if (mSelecting) {
    mSelecting = false;
    ReleaseCapture();
  }
  // Another window may own the caret by now, so it is destroyed only while it is still this
  // edit's.
  if (prtwin::CaretOwner() == HWindow) DestroyCaret();
  Invalidate(true);
  Notify(EN_KILLFOCUS);
}

int TEdit::TextWidth(int count) const { return TextExtent(mText.c_str(), count).cx; }

// Where the text starts: aligned by the style while it fits, else scrolled.
int TEdit::TextOrigin() const {
  const DWORD align = DWORD(GetWindowLongA(HWindow, GWL_STYLE)) & (ES_CENTER | ES_RIGHT);
  const int room = GetClientRect().Width() - 2 * kMargin;
  const int width = align == ES_LEFT ? 0 : TextWidth(int(mText.size()));
  if (align == ES_LEFT || width >= room) return kMargin - mScroll;
  // With room 100 and text 40 wide, centred text starts at 2 + 30 = 32 and right-aligned text at 2
  // + 60 = 62; mScroll applies only to left-aligned text or to text too wide for the room.
  return kMargin + (align == ES_CENTER ? (room - width) / 2 : room - width);
}

int TEdit::XOf(int position) const { return TextOrigin() + TextWidth(position); }

// Compares x with the midpoint of each character to find the nearest boundary. With boundaries at
// 0, 6 and 12, an x 4 past the origin is beyond the first midpoint (3) but before the second (9),
// so it returns 1.
int TEdit::PositionAt(int x) const {
  const int origin = TextOrigin();
  const int length = int(mText.size());
  int previous = 0;
  for (int i = 1; i <= length; ++i) {
    const int right = TextWidth(i);
    if (x < origin + (previous + right) / 2) return i - 1;
    previous = right;
  }
  return length;
}

// Keeps the caret inside the client area by scrolling the text sideways.
void TEdit::ScrollToCaret() {
  if (!HWindow) return;
  const int room = std::max(GetClientRect().Width() - 2 * kMargin, 1);
  const int caretX = TextWidth(mCaret);
  // With room 100, a caret 150 pixels in and no scroll, mScroll becomes 50, which puts the caret
  // at the right edge.
  if (caretX - mScroll > room) mScroll = caretX - room;
  if (caretX < mScroll) mScroll = caretX;
  // The scroll then stays between 0 and the text's overhang beyond the room, so deleting text
  // pulls the view back.
  mScroll = std::max(0, std::min(mScroll, std::max(0, TextWidth(int(mText.size())) - room)));
}

void TEdit::PlaceCaret() {
  if (HWindow && prtwin::CaretOwner() == HWindow) SetCaretPos(XOf(mCaret), 1);
}

void TEdit::Paint(HDC dc, bool, const TRect&) {
  const TRect client = GetClientRect();
  const bool plain = IsReadOnly() || !IsWindowEnabled();
  FillRect(dc, &client, ParentColors(dc, plain ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT));
  HGDIOBJ oldFont = SelectFont(dc);
  SetBkMode(dc, TRANSPARENT);
  const int origin = TextOrigin();
  TextOutA(dc, origin, 1, mText.c_str(), int(mText.size()));
  // The whole text is drawn first; a visible selection is then painted over it as a highlight
  // band, with its characters drawn again in the highlight text colour.
  const bool showSelection =
      mAnchor != mCaret && (HasFocus() || (GetWindowLongA(HWindow, GWL_STYLE) & ES_NOHIDESEL));
  if (showSelection) {
    const int start = SelectionStart(), end = SelectionEnd();
    const int left = origin + TextWidth(start);
    const TRect band(left, 1, origin + TextWidth(end), 1 + LineHeight());
    FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    TextOutA(dc, left, 1, mText.c_str() + start, end - start);
  }
  SelectObject(dc, oldFont);
}
