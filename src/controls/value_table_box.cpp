/*
 * Implements the value-table box element. The reading constructor takes the display-only flag
 * (from file version 16) and creates a frame window and a combo box over the element's rectangle,
 * both owned by the element. When the host attaches the symbol, SymbolAttached takes the value
 * kind and forces display-only for a reference containing "Signal". It then clears the list and
 * lets the host fill it through AddTableEntry, one Entry per table row. Host values reach the
 * list's ShowValue through OnSymbolValue or ApplyNamedValue, while a user's selection goes back
 * through OnSelectionChanged and SendValue. The list keeps the last shown or chosen value and
 * text, which GetValue reports in the current mode.
 */
#include "controls/value_table_box.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "model/elem_factory.h"
#include "model/named_value.h"
#include "model/read_version.h"
#include "prt/host_interfaces.h"
#include "support/error_report.h"

namespace {

constexpr const char* kSourceUnit = "vvaluetablecombobox";
constexpr DWORD kFrameStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
// A reference naming a signal can only be shown.
constexpr const char* kSignalMark = "Signal";

// The factory's builder for this tag. The box reads everything from its own line, so it ignores
// the file stream, line counter, line text and tag.
VElem* Build(VElemList& list, std::istream& line, std::istream&, int&, const std::string&, const char*) {
  return new VElemValueTableBox(&list, line);
}

// Registration happens while this namespace-scope constant is initialised at start-up, before any
// panel file is read.
const bool kRegistered = RegisterElementKind("ElemValueTableBox", &Build);

}  // namespace

// --- frame ------------------------------------------------------------------------------

VVTBoxFrameWindow::VVTBoxFrameWindow(VElemValueTableBox& element, const TRect& r) : VElementWindow<TWindow>(element) {
  Attr.Style = kFrameStyle;
  Attr.ExStyle = WS_EX_TRANSPARENT;
  Attr.Id = kId;
  Attr.X = r.left, Attr.Y = r.top, Attr.W = r.Width(), Attr.H = r.Height();
}

void VVTBoxFrameWindow::GetWindowClass(WNDCLASSA& wc) const {
  TWindow::GetWindowClass(wc);
  // The class has no background brush. Together with EvEraseBkgnd returning true and
  // WS_EX_TRANSPARENT, this leaves what lies behind the frame visible.
  wc.hbrBackground = nullptr;
}

// --- list -------------------------------------------------------------------------------

VValueTableComboBox::VValueTableComboBox(VElemValueTableBox& element, const TRect& r)
    : VElementWindow<CComboBox>(element, -1, r.left, r.top, r.Width(), r.Height()) {
  Attr.Style = kStyle;
}

void VValueTableComboBox::RemoveEntries() {
  ClearList();
  mEntries.clear();
}

void VValueTableComboBox::AddEntry(int32_t value, const std::string& text) {
  // Entries keep the order they were added in. EntryForSelection first assumes the entry at a
  // row's index has that row's text, and searches by text when it does not.
  mEntries.push_back(std::make_unique<Entry>(Entry{value, text}));
  AddString(text);
}

bool VValueTableComboBox::AddTableEntry(HWND list, const char* text, int32_t value, uint32_t) {
  // The host hands back only the window handle, so the framework object is recovered from it. A
  // handle that is not a value-table box makes the callback return false.
  auto* box = dynamic_cast<VValueTableComboBox*>(TWindow::GetWindowPtr(list));
  if (!box) return false;
  box->AddEntry(value, text ? text : "");
  return true;
}

void VValueTableComboBox::ShowValue(const VSymbValue& value) {
  // For example, 2.7 shows as 2 and -2.7 as -2.
  const int32_t v = value.GetInteger();  // a float is truncated toward zero
  const Entry* shown = nullptr;
  // Only the first entry with the value is considered. If its text is not among the rows, the loop
  // still stops and the value is then added as a new numeric entry.
  for (const auto& entry : mEntries) {
    if (entry->value != v) continue;
    const int row = FindStringExact(-1, entry->text);
    if (row != LB_ERR) {
      SetSelIndex(row);
      shown = entry.get();
    }
    break;
  }
  if (!shown) {
    // Sixteen bytes hold any 32-bit value in decimal, sign and terminator included (at most 12
    // bytes).
    char text[16];
    std::snprintf(text, sizeof text, "%ld", long(v));
    AddEntry(v, text);
    // The new row is selected as the last row. For example, a value 42 missing from a three-row
    // table adds an entry with text "42" and selects row 3.
    SetSelIndex(GetCount() - 1);
    shown = mEntries.back().get();
  }
  mCurrentValue = shown->value;
  mCurrentText = shown->text;
}

const VValueTableComboBox::Entry* VValueTableComboBox::EntryForSelection(int index) const {
  const std::string text = GetString(index);
  // The entry at the same index is tried first, compared without regard to case. Otherwise the
  // first entry whose text matches exactly wins, and no match yields null.
  const Entry& same = *mEntries[size_t(index)];
  if (strcasecmp(same.text.c_str(), text.c_str()) == 0) return &same;
  for (const auto& entry : mEntries)
    if (entry->text == text) return entry.get();
  return nullptr;
}

// The user chose a row: its entry's value goes to the host.
void VValueTableComboBox::OnSelectionChanged() {
  const int index = GetSelIndex();
  // Guards against no selection (-1) and against an index beyond the entries, which
  // EntryForSelection indexes directly.
  if (index < 0 || mEntries.empty() || size_t(index) >= mEntries.size()) return;
  const Entry* entry = EntryForSelection(index);
  if (!entry) return;
  // In a mode other than integer or float nothing is sent, but the current value and text still
  // follow the selection.
  if (mValueMode == kValueModeInteger) mElem.SendValue(VSymbValue(entry->value));
  if (mValueMode == kValueModeFloat) mElem.SendValue(VSymbValue(double(entry->value)));
  mCurrentValue = entry->value;
  mCurrentText = entry->text;
}

bool VValueTableComboBox::ReflectNotify(UINT code) {
  if (code != CBN_SELCHANGE) return false;
  OnSelectionChanged();
  return true;
}

// A display-only box swallows the clicks that would open it.
LRESULT VValueTableComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const bool click = message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_NCLBUTTONDOWN ||
                     message == WM_NCLBUTTONDBLCLK;
  // Returns nonzero without passing the click on, so a display-only drop-down never opens. All
  // other messages, and every click on an input box, go to the base.
  if (click && mDisplayOnly) return mDisplayOnly;
  return VElementWindow<CComboBox>::WindowProc(message, wParam, lParam);
}

void VValueTableComboBox::EvMouseMove(UINT modKeys, const TPoint& point) {
  VElementWindow<CComboBox>::EvMouseMove(modKeys, point);
  // Both bases receive the move: the element window's handler and the combo box's own.
  CComboBox::EvMouseMove(modKeys, point);
}

// --- element ----------------------------------------------------------------------------

VElemValueTableBox::VElemValueTableBox(VElemList* list, std::istream& line)
    : VSymbElem(list, line, VSymbValue::kTypeInteger) {
  // Files before version 16 carry no flag, so such a box starts as an input. A failed read leaves
  // the element without windows, and the factory drops it because of the stream failure.
  if (gReadinVersion >= 16) line >> mDisplayOnly;
  if (!line) return;
  const TRect r = GetRect();
  // The frame is created first, so it lies under the list, which covers the same rectangle.
  mFrame = std::make_unique<VVTBoxFrameWindow>(*this, r);
  mFrame->Create();
  mList = std::make_unique<VValueTableComboBox>(*this, r);
  mList->Create();
  mList->SetDisplayOnly(mDisplayOnly);
}

VElemValueTableBox::~VElemValueTableBox() {
  // The list is destroyed before the frame it lies over.
  mList.reset();
  mFrame.reset();
}

void VElemValueTableBox::Print(HDC dc, int x, int y) {
  if (mList) PrintCWnd(mList->GetHandle(), dc, x, y);
}

void VElemValueTableBox::Invalidate(bool erase) {
  if (mList) mList->Invalidate(erase);
}

void VElemValueTableBox::InvalidateArea(const TRect& area, bool erase) {
  if (mList) mList->InvalidateRect(area, erase);
}

void VElemValueTableBox::SetValueMode(int mode) {
  mValueMode = mode;
  if (mList) mList->SetValueMode(mode);
}

// The host says how the symbol is shown and hands over its value table. Only
// a symbol attached to the host is asked.
void VElemValueTableBox::SymbolAttached() {
  VSymbElem::SymbolAttached();
  VSymbIOClient* client = AttachedClient();
  if (!mList || !client) return;
  SetValueMode(client->GetValueKind());
  // Display-only forced here stays set for later attaches; nothing in this element clears it.
  if (mReferenceName.find(kSignalMark) != std::string::npos) mDisplayOnly = true;
  mList->SetDisplayOnly(mDisplayOnly);
  // Old entries, including numeric ones added by ShowValue, are dropped before the host refills
  // the table.
  mList->RemoveEntries();
  client->EnumValueTable(mList->GetHandle(), &VValueTableComboBox::AddTableEntry);
  // The windows are enabled only in integer mode, so a float symbol is shown but left disabled.
  EnableWindows(mValueMode == kValueModeInteger);
}

void VElemValueTableBox::SymbolDetached() { EnableWindows(false); }

void VElemValueTableBox::Enable() { EnableWindows(true); }

void VElemValueTableBox::EnableWindows(bool enable) {
  if (mList) mList->EnableWindow(enable);
  if (mFrame) mFrame->EnableWindow(enable);
}

void VElemValueTableBox::AfterRead() {
  if (mList) BringWindowToTop(mList->GetHandle());
}

VSymbValue VElemValueTableBox::GetValue() const {
  // Without a list the value is 0. A mode other than integer or float is reported as bad data and
  // yields an empty value.
  const int32_t current = mList ? mList->GetCurrentValue() : 0;
  if (mValueMode == kValueModeInteger) return VSymbValue(current);
  if (mValueMode == kValueModeFloat) return VSymbValue(double(current));
  prt::ReportBadData(prt::kElementFailureFormat, "0", kSourceUnit, __LINE__);
  return VSymbValue();
}

void VElemValueTableBox::ShowValue(const VSymbValue& value) {
  const bool shown = mValueMode == kValueModeInteger || mValueMode == kValueModeFloat;
  if (shown && mList) mList->ShowValue(value);
}

void VElemValueTableBox::OnSymbolValue(const VSymbValue& value) {
  ShowValue(value);
  VSymbElem::OnSymbolValue(value);
}

void VElemValueTableBox::ApplyNamedValue(const void* symbolDescription) {
  const VNamedValue named = VNamedValue::Read(symbolDescription);
  // Descriptions naming other symbols are ignored, with names compared without regard to case. The
  // description's kind becomes the mode before the value is shown, so a kind other than 0 or 1
  // leaves the list unchanged.
  if (!IsBoundTo(named.name.c_str())) return;
  SetValueMode(named.valueKind);
  ShowValue(VSymbValue(named.value));
}
