/*
 * Edits a byte-string symbol value in two panes: one shows two hexadecimal digits per byte, the
 * other one character per byte. Both panes read shared state from the element: the bytes, the
 * caret, the selection anchor and the last value received or sent. Every edit goes through
 * MoveCaret, PutByteAtCaret or DeleteBytes, and each of these repaints both panes. The text counts
 * as modified while it differs from mLastSeen. It is sent on Enter or when focus leaves both
 * panes, and host values replace it through OnSymbolValue. A context menu writes the bytes to a
 * file or reads them from one.
 */
#include "controls/hex_edit.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <vector>

#include "model/elem_factory.h"
#include "model/elem_list.h"
#include "model/panel_text.h"
#include "platform/framework/open_save_dialog.h"
#include "platform/framework/popup_menu.h"
#include "prt/host_interfaces.h"
#include "prtwin/caret.h"
#include "prtwin/host_path.h"
#include "prtwin/message_box.h"
#include "prtwin/regular_file.h"
#include "support/error_report.h"
#include "support/use_rc.h"
#include "support/util.h"

namespace {

constexpr const char* kSourceUnit = "VElHexEd";
constexpr int kMargin = 2;
constexpr int kPaneGap = 2;
constexpr DWORD kPaneStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | WS_TABSTOP;
constexpr int kMarkerHeight = 15;
constexpr size_t kSymbolDescriptionSize = 600;

// View modes: both panes, the hexadecimal one only, else the characters only.
constexpr int kBothPanes = 1, kHexOnly = 2;

// GetKeyState sets the high bit while a key is down, which makes the result negative.
bool ShiftHeld() { return GetKeyState(VK_SHIFT) < 0; }
bool ControlHeld() { return GetKeyState(VK_CONTROL) < 0; }

void Tell(const std::string& text) { prt::VStaticLink::ShowMessage(text.c_str(), MB_OK, 0); }

VElem* Build(VElemList& list, std::istream& line, std::istream&, int&, const std::string&, const char*) {
  return new VElemHexEdit(&list, line);
}

const bool kRegistered = RegisterElementKind("ElemHexEdit", &Build);

}  // namespace

// --- panes -------------------------------------------------------------------------------

VHexEditPane::VHexEditPane(VElemHexEdit& element, const TRect& r)
    : VElementWindow<TControl>(element, -1, "", r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height())) {
  // The width and height are floored at 0 by the constructor, so overlapping pane areas give empty
  // panes rather than negative sizes.
  Attr.Style = kPaneStyle;
}

VElemHexEdit& VHexEditPane::Hex() const { return static_cast<VElemHexEdit&>(mElem); }

void VHexEditPane::GetWindowClass(WNDCLASSA& wc) const {
  TControl::GetWindowClass(wc);
  // Without CS_DBLCLKS the pane would not receive double-click messages.
  wc.style |= CS_DBLCLKS;
}

int VHexEditPane::CellWidth() const {
  // A one-cell-per-byte pane measures "W", a wide letter; other panes measure the digit "0".
  const char* sample = CellsPerByte() == 1 ? "W" : "0";
  return std::max(1, int(TextExtent(sample, 1).cx));
}

int VHexEditPane::BytesPerRow() const {
  // The gap after the last cell is not needed. With a 200-pixel client, an 8-pixel cell and 3
  // cells per byte: room = 200 - 4 + 8 = 204, and 204 / 24 gives 8 bytes per row.
  const int room = GetClientRect().Width() - 2 * kMargin + CellWidth();  // the last cell needs no gap
  return std::max(1, room / (CellsPerByte() * CellWidth()));
}

int VHexEditPane::VisibleRows() const { return std::max(1, GetClientRect().Height() / LineHeight()); }

int VHexEditPane::ByteAt(const TPoint& point) const {
  const int perRow = Hex().BytesPerRow();
  const int row = mTopRow + std::max(0, int(point.y)) / LineHeight();
  // A click past a row's last cell gives column perRow, which lands on the first byte of the next
  // row.
  const int column = std::clamp((int(point.x) - kMargin) / (CellsPerByte() * CellWidth()), 0, perRow);
  // The result may equal the byte count, which is the append position after the last byte.
  return std::min(row * perRow + column, int(Hex().GetBytes().size()));
}

void VHexEditPane::ShowCaretPlace() {
  if (!HWindow) return;
  // Both panes use the element's row width, so they wrap their rows at the same byte.
  const int perRow = Hex().BytesPerRow();
  const int row = Hex().GetCaret() / perRow;
  if (row < mTopRow) mTopRow = row;
  // Scrolls just enough to show the caret's row: with top row 0, 5 visible rows and the caret on
  // row 7, the top row becomes 3.
  if (row >= mTopRow + VisibleRows()) mTopRow = row - VisibleRows() + 1;
  // The caret is placed only by the pane that owns the system caret, which is the focused one.
  if (prtwin::CaretOwner() == HWindow) {
    const int column = Hex().GetCaret() % perRow;
    SetCaretPos(kMargin + column * CellsPerByte() * CellWidth() + CaretOffsetInCell(), (row - mTopRow) * LineHeight());
  }
}

// Rows of cells; the selected bytes on the highlight colour in both panes.
void VHexEditPane::Paint(HDC dc, bool, const TRect&) {
  const TRect client = GetClientRect();
  FillRect(dc, &client, ParentColors(dc, WM_CTLCOLOREDIT));
  const COLORREF text = GetTextColor(dc);
  HGDIOBJ oldFont = SelectFont(dc);
  SetBkMode(dc, TRANSPARENT);
  const std::string& bytes = Hex().GetBytes();
  const int perRow = Hex().BytesPerRow(), cell = CellWidth(), height = LineHeight();
  const int first = mTopRow * perRow;
  // One extra row is drawn so a partly visible bottom row is still filled.
  const int last = std::min(int(bytes.size()), first + (VisibleRows() + 1) * perRow);
  for (int i = first; i < last; ++i) {
    const int x = kMargin + (i % perRow) * CellsPerByte() * cell, y = (i / perRow - mTopRow) * height;
    const std::string shown = CellText(static_cast<unsigned char>(bytes[size_t(i)]));
    // The selection is the half-open range [SelectionStart, SelectionEnd).
    const bool selected = i >= Hex().SelectionStart() && i < Hex().SelectionEnd();
    if (selected) {
      const TRect band(x, y, x + int(shown.size()) * cell, y + height);
      FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
    // Each character is drawn in its own cell, so the columns stay aligned even with a
    // proportional font.
    for (size_t c = 0; c < shown.size(); ++c) TextOutA(dc, x + int(c) * cell, y, &shown[c], 1);
  }
  SelectObject(dc, oldFont);
}

void VHexEditPane::EvKeyDown(UINT key, UINT repeatCount, UINT flags) {
  VElemHexEdit& hex = Hex();
  const int caret = hex.GetCaret(), perRow = hex.BytesPerRow(), page = perRow * VisibleRows();
  const int end = int(hex.GetBytes().size());
  const bool shift = ShiftHeld();
  switch (key) {
    // MoveCaret clamps its argument, so moving past either end stops at that end.
    case VK_LEFT: return hex.MoveCaret(caret - 1, shift);
    case VK_RIGHT: return hex.MoveCaret(caret + 1, shift);
    case VK_UP: return hex.MoveCaret(caret - perRow, shift);
    case VK_DOWN: return hex.MoveCaret(caret + perRow, shift);
    case VK_PRIOR: return hex.MoveCaret(caret - page, shift);
    case VK_NEXT: return hex.MoveCaret(caret + page, shift);
    case VK_HOME: return hex.MoveCaret(ControlHeld() ? 0 : caret - caret % perRow, shift);
    // End goes to the start of the next row, just after the row's last byte, but no further than
    // the end of the bytes.
    case VK_END: return hex.MoveCaret(ControlHeld() ? end : std::min(end, caret - caret % perRow + perRow), shift);
    case VK_DELETE: {
      const bool none = hex.SelectionStart() == hex.SelectionEnd();
      // With no selection, Delete removes the byte after the caret; at the end the range is
      // clamped to empty and nothing happens.
      return hex.DeleteBytes(none ? caret : hex.SelectionStart(), none ? caret + 1 : hex.SelectionEnd());
    }
    case VK_TAB: {  // to the other pane, when it shows
      VHexEditPane* other = this == hex.GetHexPane() ? static_cast<VHexEditPane*>(hex.GetTextPane())
                                                     : static_cast<VHexEditPane*>(hex.GetHexPane());
      if (other && other->IsWindowVisible()) other->SetFocus();
      return;
    }
    default: TControl::EvKeyDown(key, repeatCount, flags);
  }
}

// Enter sends, Escape takes back, Backspace removes; other characters are
// the pane's to type.
void VHexEditPane::EvChar(UINT key, UINT, UINT) {
  VElemHexEdit& hex = Hex();
  switch (key) {
    case VK_RETURN: return hex.SendEdit();
    case VK_ESCAPE: return hex.Revert();
    case VK_BACK: {
      const bool none = hex.SelectionStart() == hex.SelectionEnd();
      // With no selection, Backspace at position 0 asks for [-1, 0), which clamps to empty.
      return hex.DeleteBytes(none ? hex.GetCaret() - 1 : hex.SelectionStart(), none ? hex.GetCaret() : hex.SelectionEnd());
    }
    default:
      if (key < ' ' || key > 0xFF) return;
      // Typing over a selection overwrites from its start; the selection is collapsed, not
      // deleted.
      if (hex.SelectionStart() != hex.SelectionEnd()) hex.MoveCaret(hex.SelectionStart(), false);
      Type(char(key));
  }
}

void VHexEditPane::EvLButtonDown(UINT modKeys, const TPoint& point) {
  if (::GetFocus() != HWindow) SetFocus();
  Hex().MoveCaret(ByteAt(point), (modKeys & MK_SHIFT) != 0);
  mSelecting = true;
  // Capturing the mouse keeps the drag selection going while the pointer is outside the pane.
  SetCapture();
}

void VHexEditPane::EvMouseMove(UINT modKeys, const TPoint& point) {
  VElementWindow<TControl>::EvMouseMove(modKeys, point);
  if (mSelecting) Hex().MoveCaret(ByteAt(point), true);
}

void VHexEditPane::EvLButtonUp(UINT, const TPoint&) {
  if (!mSelecting) return;
  mSelecting = false;
  ReleaseCapture();
}

void VHexEditPane::EvSetFocus(HWND) {
  // The caret is created on each focus gain and destroyed on focus loss, since a thread has only
  // one system caret.
  CreateCaret(HWindow, nullptr, 1, LineHeight());
  ShowCaretPlace();
  ShowCaret(HWindow);
}

// Leaving the element with unsent changes sends them.
void VHexEditPane::EvKillFocus(HWND getFocus) {
  if (mSelecting) {
    mSelecting = false;
    ReleaseCapture();
  }
  if (prtwin::CaretOwner() == HWindow) DestroyCaret();
  // Moving focus to the element's other pane does not send.
  if (Hex().IsModified() && !Hex().OwnsWindow(getFocus)) Hex().SendEdit();
}

LRESULT VHexEditPane::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CONTEXTMENU) {
    ShowContextMenu(lParam);
    return 0;
  }
  return VElementWindow<TControl>::WindowProc(message, wParam, lParam);
}

void VHexEditPane::ShowContextMenu(LPARAM screenPoint) {
  // The screen coordinates are signed 16-bit values, so positions left of or above the primary
  // monitor stay correct.
  POINT at{short(LOWORD(ULONG_PTR(screenPoint))), short(HIWORD(ULONG_PTR(screenPoint)))};
  // WM_CONTEXTMENU carries -1 when the menu was asked for from the keyboard.
  if (screenPoint == -1) {  // from the keyboard: at the pane's corner
    at = POINT{0, 0};
    ::ClientToScreen(HWindow, &at);
  }
  TPopupMenu menu;
  menu.AppendMenu(MF_STRING, kWriteToFile, VElemHexEdit::kWriteTitle);
  menu.AppendMenu(MF_STRING, kReadFromFile, VElemHexEdit::kReadTitle);
  // TPM_RETURNCMD returns the chosen command instead of posting it; a dismissed menu gives 0,
  // which matches neither item.
  const int command = menu.TrackPopupMenu(TPM_RETURNCMD, at.x, at.y, HWindow);
  if (command == kWriteToFile) Hex().WriteToFile();
  if (command == kReadFromFile) Hex().ReadFromFile();
}

std::string VHexEditHexControl::CellText(unsigned char byte) const {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", byte);
  return text;
}

// A hexadecimal digit sets the high nibble of the byte at the caret, then
// its low one, then moves on.
bool VHexEditHexControl::Type(char c) {
  if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  // Letters are folded to lower case first, so 'B' becomes 'b' - 'a' + 10 = 11.
  const int nibble = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
  VElemHexEdit& hex = Hex();
  const size_t at = size_t(hex.GetCaret());
  // At the end of the bytes the old value is 0, so typing there appends a new byte.
  const unsigned char old = at < hex.GetBytes().size() ? static_cast<unsigned char>(hex.GetBytes()[at]) : 0;
  const bool low = mLowNibble;
  // With old byte 0x3A, typing '7' gives 0x7A and the caret stays put; typing 'C' next gives 0x7C
  // and the caret moves on.
  const auto byte = static_cast<unsigned char>(low ? (old & 0xF0) | nibble : (nibble << 4) | (old & 0x0F));
  // When the buffer is full at the end, the nibble state stays as it was.
  if (!hex.PutByteAtCaret(byte, low)) return false;
  mLowNibble = !low;
  ShowCaretPlace();
  return true;
}

std::string VHexEditTextControl::CellText(unsigned char byte) const {
  // Only printable ASCII from space to '~' shows as itself; every other byte shows as '.'.
  return std::string(1, byte >= ' ' && byte < 0x7F ? char(byte) : '.');
}

bool VHexEditTextControl::Type(char c) { return Hex().PutByteAtCaret(static_cast<unsigned char>(c), true); }

// --- element -------------------------------------------------------------------------------

VElemHexEdit::VElemHexEdit(VElemList* list, std::istream& line) : VSymbElem(list, line, VSymbValue::kTypeData) {
  Read(line);
  // A failed read leaves the element without panes.
  if (!line) return;
  LayOutPanes();
}

VElemHexEdit::~VElemHexEdit() {
  mMarker.reset();
  mTextPane.reset();
  mHexPane.reset();
}

void VElemHexEdit::Read(std::istream& line) {
  int ignored = 0;
  // The second number is read and discarded.
  line >> mFirstNumber >> ignored >> mViewMode >> mValueType;
  mBackColour = ReadColorValue(line);
  mTextColour = ReadColorValue(line);
  mFont.ReadRecord(line);
}

// Both panes side by side (the hexadecimal one three quarters wide), or one
// of them over the whole rectangle; the character pane takes the focus.
void VElemHexEdit::LayOutPanes() {
  const TRect r = GetRect();
  const int w = r.Width(), split = 3 * w / 4;
  TRect hexArea = r, textArea = r;
  if (mViewMode == kBothPanes) {
    hexArea.right = r.left + split - 12;
    // For a width of 400 the split is 300: the hex pane ends 288 pixels in and the text pane
    // starts at 290, leaving a 2-pixel gap.
    textArea.left = r.left + split - 10;
  }
  mHexPane = std::make_unique<VHexEditHexControl>(*this, hexArea);
  mTextPane = std::make_unique<VHexEditTextControl>(*this, textArea);
  // Any mode other than 1 or 2 hides the hexadecimal pane, leaving the characters only.
  if (mViewMode != kBothPanes && mViewMode != kHexOnly) mHexPane->Attr.Style &= ~WS_VISIBLE;
  if (mViewMode == kHexOnly) mTextPane->Attr.Style &= ~WS_VISIBLE;
  const HFONT font = mFont.Acquire();
  ForEachPane([font](VHexEditPane& pane) {
    // Both panes share the one acquired font; FALSE asks for no immediate redraw.
    if (pane.Create()) pane.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  });
  (mViewMode == kHexOnly ? static_cast<TWindow*>(mHexPane.get()) : mTextPane.get())->SetFocus();
}

bool VElemHexEdit::OwnsWindow(HWND window) const {
  return window && ((mHexPane && window == mHexPane->GetHandle()) || (mTextPane && window == mTextPane->GetHandle()));
}

int VElemHexEdit::BytesPerRow() const {
  if (mHexPane && mHexPane->IsWindowVisible()) return mHexPane->BytesPerRow();
  return mTextPane ? mTextPane->BytesPerRow() : 1;
}

void VElemHexEdit::RepaintPanes() {
  ForEachPane([](VHexEditPane& pane) {
    pane.ShowCaretPlace();
    pane.Invalidate(true);
  });
}

void VElemHexEdit::MoveCaret(int position, bool extend) {
  // The caret ranges from 0 to the byte count; the byte count is the append position.
  mCaret = std::clamp(position, 0, int(mText.size()));
  // Without extend, the anchor follows the caret and the selection is empty.
  if (!extend) mAnchor = mCaret;
  // Any caret move restarts hexadecimal typing at the high nibble.
  if (mHexPane) mHexPane->ResetNibble();
  RepaintPanes();
}

bool VElemHexEdit::PutByteAtCaret(unsigned char byte, bool advance) {
  const size_t at = size_t(mCaret);
  if (at == mText.size()) {
    // Appending stops at kMaxBytes, and the failure is returned to the pane.
    if (mText.size() >= kMaxBytes) return false;
    mText.push_back('\0');
  }
  mText[at] = char(byte);
  // The hex pane passes false for a high nibble, so the caret stays on the byte for the low one.
  if (advance) ++mCaret;
  mAnchor = mCaret;
  // Modification is measured against mLastSeen, so typing the old bytes back clears the marker.
  SetModified(mText != mLastSeen);
  RepaintPanes();
  return true;
}

void VElemHexEdit::DeleteBytes(int from, int to) {
  from = std::clamp(from, 0, int(mText.size()));
  to = std::clamp(to, from, int(mText.size()));
  if (from == to) return;
  mText.erase(size_t(from), size_t(to - from));
  mAnchor = mCaret = from;
  SetModified(mText != mLastSeen);
  RepaintPanes();
}

void VElemHexEdit::Revert() {
  mText = mLastSeen;
  // The caret is clamped to the restored length.
  MoveCaret(std::min(mCaret, int(mText.size())), false);
  SetModified(false);
}

// The marker hint stands just above the element while the bytes differ from
// what was last received or sent.
void VElemHexEdit::SetModified(bool modified) {
  mModified = modified;
  if (!modified) {
    mMarker.reset();
    return;
  }
  // At most one marker exists, and none is made without a list to place it by.
  if (mMarker || !mElist) return;
  // The marker goes kMarkerHeight pixels above the element's top-left corner, in screen
  // coordinates.
  POINT where{mX, mY - kMarkerHeight};
  ClientToScreen(mElist->GetPanelWindow(), &where);
  mMarker = std::make_unique<prt::VHintWindow>(prt::VStaticLink::LoadString(kModifiedText).c_str());
  mMarker->Attr.ExStyle |= WS_EX_TOPMOST;
  mMarker->Attr.X = where.x, mMarker->Attr.Y = where.y, mMarker->Attr.W = 1, mMarker->Attr.H = kMarkerHeight;
  mMarker->Create();
}

VSymbValue VElemHexEdit::GetValue() const {
  VSymbValue value;
  if (mValueType == VSymbValue::kTypeData)
    value.SetData(mText.data(), int32_t(mText.size()));
  else if (mValueType == VSymbValue::kTypeString)
    value.SetString(mText.c_str(), int32_t(mText.size()));
  else
    prt::ReportBadData(prt::kElementFailureFormat, "0", kSourceUnit, __LINE__);
  return value;
}

void VElemHexEdit::SendEdit() {
  const VSymbValue value = GetValue();
  if (value.GetType() != VSymbValue::kTypeUnknown) SendValue(value);
  // mLastSeen is set even when nothing was sent, so the marker goes away either way.
  mLastSeen = mText;
  mAnchor = mCaret;
  SetModified(false);
  RepaintPanes();
}

// Only a value of the element's type is taken; a longer one than the editor
// holds is cut.
void VElemHexEdit::OnSymbolValue(const VSymbValue& value) {
  const bool data = mValueType == VSymbValue::kTypeData && value.GetType() == VSymbValue::kTypeData;
  const bool text = mValueType == VSymbValue::kTypeString && value.GetType() == VSymbValue::kTypeString;
  if (data || text) {
    const char* bytes = data ? static_cast<const char*>(value.GetData()) : value.GetString();
    const size_t size = size_t(data ? value.GetDataSize() : value.GetStringLength());
    // A null pointer counts as empty, and values longer than kMaxBytes are cut.
    mText.assign(bytes ? bytes : "", std::min(size, kMaxBytes));
    mLastSeen = mText;
    mAnchor = mCaret = std::min(mCaret, int(mText.size()));
    SetModified(false);
    RepaintPanes();
  }
  // The base class gets every value, whether it was taken or not.
  VSymbElem::OnSymbolValue(value);
}

void VElemHexEdit::Print(HDC dc, int x, int y) {
  int textX = x;
  if (mHexPane && mHexPane->IsWindowVisible()) {
    PrintTWindow(mHexPane->GetHandle(), dc, x, y);
    // The character pane prints to the right of the hexadecimal pane's full width plus kPaneGap.
    textX = x + mHexPane->GetWindowRect().Width() + kPaneGap;
  }
  if (mTextPane && mTextPane->IsWindowVisible()) PrintTWindow(mTextPane->GetHandle(), dc, textX, y);
}

void VElemHexEdit::Invalidate(bool erase) {
  ForEachPane([erase](VHexEditPane& pane) { pane.Invalidate(erase); });
}

void VElemHexEdit::InvalidateArea(const TRect& area, bool erase) {
  ForEachPane([&](VHexEditPane& pane) { pane.InvalidateRect(area, erase); });
}

// The panes work while the symbol is known; the host is told the element
// asks about its symbol.
void VElemHexEdit::SymbolAttached() {
  VSymbElem::SymbolAttached();
  const bool known = IsSymbolKnown();
  // The panes take input only while the symbol is known.
  ForEachPane([known](VHexEditPane& pane) { pane.EnableWindow(known); });
  if (VSymbIOClient* client = AttachedClient()) {
    // The client fills a zeroed buffer of 600 / 4 = 150 int32 values.
    std::vector<int32_t> description(kSymbolDescriptionSize / sizeof(int32_t), 0);
    client->GetSymbolType(description.data());
    ApplyNamedValue(description.data());
  }
}

void VElemHexEdit::SymbolDetached() {
  ForEachPane([](VHexEditPane& pane) { pane.EnableWindow(false); });
}

void VElemHexEdit::AfterRead() {
  ForEachPane([](VHexEditPane& pane) { BringWindowToTop(pane.GetHandle()); });
}

// --- files ----------------------------------------------------------------------------------

std::string VElemHexEdit::DefaultFileName() const {
  std::string name = mReferenceName;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  // The name is cut to 64 characters before ".txt" is added.
  if (name.size() > 64) name.resize(64);
  return name + ".txt";
}

namespace {

// The file the user picks in an Open or Save dialog, or nothing.
std::string AskForFile(bool save, HWND owner, const char* title, const std::string& defaultName) {
  TOpenSaveData data;
  // Saving asks before overwriting and needs an existing folder.
  data.Flags = OFN_HIDEREADONLY | (save ? OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST : 0);
  data.Filter = VElemHexEdit::kFileFilter;
  data.DefExt = "txt";
  data.Title = title;
  data.FileName = defaultName;
  const auto kind = save ? TOpenSaveDialog::Kind::Save : TOpenSaveDialog::Kind::Open;
  // A cancelled dialog gives an empty string, which callers take as no choice.
  return TOpenSaveDialog(owner, data, kind).Execute() == IDOK ? data.FileName : std::string();
}

}  // namespace

// The bytes as they are, one after the other, nothing between or after them.
void VElemHexEdit::WriteToFile() {
  const HWND owner = mElist ? mElist->GetPanelWindow() : nullptr;
  const std::string chosen = AskForFile(true, owner, kWriteTitle, DefaultFileName());
  if (chosen.empty()) return;
  std::ofstream file(prtwin::ToNativePath(chosen), std::ios::binary | std::ios::trunc);
  if (file) file.write(mText.data(), std::streamsize(mText.size()));
  // A failure either to open or to write the file ends up here and is reported.
  if (!file) Tell(std::string(kCannotWrite) + ": " + chosen);
}

// The file's bytes replace the editor's; they reach the host with the next
// send. A missing or unreadable file leaves everything as it was.
void VElemHexEdit::ReadFromFile() {
  const HWND owner = mElist ? mElist->GetPanelWindow() : nullptr;
  const std::string chosen = AskForFile(false, owner, kReadTitle, std::string());
  if (chosen.empty()) return;
  const std::string path = prtwin::ToNativePath(chosen);
  // Existence is checked on the chosen path, while reading uses the native form.
  if (!prt::IsExistingFile(chosen.c_str())) return Tell(kFileNotFound);
  std::vector<uint8_t> bytes;
  std::string whyNot;
  // The file is read with kMaxBytes as its limit, and a failure is reported with its reason.
  if (!prtwin::ReadRegularFile(path, kMaxBytes, bytes, whyNot)) return Tell(std::string(kCannotRead) + ": " + whyNot);
  mText.assign(bytes.begin(), bytes.end());
  mAnchor = mCaret = 0;
  // The result is always marked modified, so the marker shows until the bytes are sent or
  // reverted.
  SetModified(true);
  RepaintPanes();
}
