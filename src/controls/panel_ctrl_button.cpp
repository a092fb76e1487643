/*
 * Reads a panel control button from its own line and the item lines that follow it in the panel
 * file, creates its push button, and turns presses into panel commands for its element list. The
 * constructor parses the font, the set flag (only in files newer than version 10) and the caption,
 * then consumes item lines up to a "~" line, counting them so the factory's line counter stays in
 * step. Presses and double clicks call IssueCommand, which goes through DispatchControlData to the
 * list; OnControlData answers a deep-open command by dispatching the button's own items.
 */
#include "controls/panel_ctrl_button.h"

#include <sstream>

#include "model/elem_factory.h"
#include "model/elem_list.h"
#include "model/panel_text.h"
#include "model/read_version.h"
#include "support/error_report.h"
#include "support/panel_diagnostics.h"
#include "support/util.h"

namespace {

constexpr const char* kSourceUnit = "pnlctrl";
constexpr int kButtonId = -1;

VElem* Build(VElemList& list, std::istream& line, std::istream& file, int& lineCounter, const std::string&,
             const char*) {
  auto* button = new VElemPanelCtrlBN(&list, line, file);
  // mLinesRead counts the button line and every line ReadItems took, the "~" line included: with
  // three items it is 5, so the counter grows by 4.
  lineCounter += button->GetLinesRead() - 1;  // the reader counted the button's own line
  return button;
}

const bool kRegistered = RegisterElementKind("ElemPanelCtrlBN", &Build);

// The caption: the rest of the line, cut to its limit, less its enclosing
// quotes.
std::string ReadCaption(std::istream& line) {
  std::string rest;
  std::getline(line >> std::ws, rest);
  if (rest.size() > VCtrlDataBN::kMaxText) rest.resize(VCtrlDataBN::kMaxText);
  // The first and last characters are dropped without checking them: "\"Go\"" gives "Go", and a
  // rest shorter than two characters gives an empty caption.
  return rest.size() < 2 ? std::string() : rest.substr(1, rest.size() - 2);
}

}  // namespace

VPanelCtrlButton::VPanelCtrlButton(VElemPanelCtrlBN& element, const char* text, const TRect& r)
    : VElementWindow<TButton>(element, kButtonId, text, r.left, r.top, r.Width(), r.Height()), mButtonElem(element) {
  Attr.Style |= WS_CLIPSIBLINGS;
}

void VPanelCtrlButton::EvLButtonDown(UINT modKeys, const TPoint& point) {
  TButton::EvLButtonDown(modKeys, point);
  mButtonElem.IssueCommand();
}

void VPanelCtrlButton::EvLButtonDblClk(UINT modKeys, const TPoint& point) {
  TButton::EvLButtonDblClk(modKeys, point);
  mButtonElem.IssueCommand();
}

VElemPanelCtrlBN::VElemPanelCtrlBN(VElemList* list, std::istream& line, std::istream& file)
    : VCtrlElem(list, line) {
  mData.mFont.Read(line);
  // Files of version 10 and older carry no set flag, so the default (open as a set) stays.
  if (gReadinVersion > 10) line >> mData.mSetFlag;
  mData.mText = ReadCaption(line);
  // Files older than version 20 carry no name for the element, so it gets its kind name.
  if (gReadinVersion < 20) SetName("ElemPanelCtrlBN");
  ReadItems(file);
  // The items are read even when the button line failed, so the line count stays right; only the
  // window is left out.
  if (!line) return;
  mWindow = std::make_unique<VPanelCtrlButton>(*this, mData.mText.c_str(), GetRect());
  if (mWindow->Create()) UpdateAppearance();
}

VElemPanelCtrlBN::~VElemPanelCtrlBN() { mWindow.reset(); }

void VElemPanelCtrlBN::ReadItems(std::istream& file) {
  std::string text;
  bool tooLong = false;
  while (ReadPanelLine(file, text, tooLong)) {
    ++mLinesRead;
    // The "~" line ends the list and has already been counted.
    if (!text.empty() && text[0] == '~') return;
    std::istringstream in(text);
    VPanelItem item;
    // An overlong line or one without a file name is skipped but still counted.
    if (tooLong || !item.mFileName.ReadFrom(in, true)) continue;
    ReportMissingPanel(item);
    mData.mItems.push_back(std::move(item));
  }
}

// Opening it would fail when the button is pressed; a checking host hears
// of it now, at the item's line.
void VElemPanelCtrlBN::ReportMissingPanel(const VPanelItem& item) const {
  // Nothing is reported unless the host asks for diagnostics and the file is missing.
  if (!prtwin::DiagnosticsWanted() || prt::IsExistingFile(item.mFileName.GetFullPath().c_str())) return;
  const prt::VReadingPosition* position = prt::VReadingPosition::Current();
  const std::string& name = item.mFileName.GetName();
  prt::ReportPanelWarning(GetName(), "cannot find panel file \"" + name + "\"; the button cannot open it",
                          position ? std::optional<int>(position->GetLine() + mLinesRead - 1) : std::nullopt);
}

void VElemPanelCtrlBN::UpdateAppearance() {
  // TRUE asks the button to redraw with the new font.
  if (mWindow) mWindow->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(mData.mFont.Acquire()), TRUE);
}

void VElemPanelCtrlBN::Invalidate(bool erase) {
  if (mWindow) mWindow->Invalidate(erase);
}

void VElemPanelCtrlBN::InvalidateArea(const TRect& area, bool erase) {
  if (mWindow) mWindow->InvalidateRect(area, erase);
}

bool VElemPanelCtrlBN::IsSymbolKnown() const {
  const VElemListOwner* owner = mElist ? mElist->GetOwner() : nullptr;
  // The button counts as known only when its list's owner has registered panel control.
  return owner && owner->IsPanelControlRegistered();
}

void VElemPanelCtrlBN::SymbolAttached() {
  if (mWindow) mWindow->EnableWindow(IsSymbolKnown());
}

void VElemPanelCtrlBN::SymbolDetached() {
  if (mWindow) mWindow->EnableWindow(false);
}

void VElemPanelCtrlBN::AfterRead() {
  if (HWND w = GetWindow()) BringWindowToTop(w);
}

// Only the deep-open command (open panels, no list yet) asks the button to
// add its own list.
void VElemPanelCtrlBN::OnControlData(const VPanelCommand& command) {
  // A command that already carries items is ignored, so the button does not answer the command it
  // dispatches itself.
  if (command.mCommand != kOpenPanels || command.mItems) return;
  DispatchControlData(VPanelCommand{kOpenPanels, &mData.mItems});
}

void VElemPanelCtrlBN::DispatchControlData(const VPanelCommand& command) {
  PRT_ASSERT(mElist != NULL);
  mElist->DispatchCommand(*this, command);
}

void VElemPanelCtrlBN::IssueCommand() {
  // The set flag chooses between opening the items as a panel set and opening them one by one.
  DispatchControlData(VPanelCommand{mData.mSetFlag ? kOpenPanelSet : kOpenPanels, &mData.mItems});
}
