/*
 * Reads an addressable control's panel file line and shows it as a bordered static window whose
 * caption the host sets. The kind registers itself under "ElemAddressableControl" during static
 * initialization, and Build makes the element from the line. The constructor reads the name (older
 * files only), two colours and a font record, then creates the window if the stream is still good.
 * The window answers the colour queries with fixed black on white.
 */
#include "controls/addressable_control.h"

#include "controls/font_handler.h"
#include "model/elem_factory.h"
#include "model/elem_list.h"
#include "model/panel_text.h"
#include "model/read_version.h"
#include "support/error_report.h"

namespace {

constexpr const char* kSourceUnit = "AddressableControl";
constexpr int kControlId = 1;
// Names from older files longer than 99 characters are cut to 99.
constexpr size_t kMaxOldName = 99;

// Only the list and the line are used; the other reader arguments are ignored.
VElem* Build(VElemList& list, std::istream& line, std::istream&, int&, const std::string&, const char*) {
  return new VElemAddressableControl(&list, line);
}

const bool kRegistered = RegisterElementKind("ElemAddressableControl", &Build);

}  // namespace

VAddressableControl::VAddressableControl(HWND panel, const std::string& text, const TRect& r)
    : CStatic(nullptr, kControlId, text.c_str(), r.left, r.top, r.Width(), r.Height()) {
  // The style is set before Create, so the window is made with it.
  Attr.Style = kStyle;
  SetParentHandle(panel);
}

// Black on white whatever the element's colours are.
LRESULT VAddressableControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kMsgGetBackColor) return LRESULT(RGB(255, 255, 255));
  if (message == kMsgGetForeColor) return LRESULT(RGB(0, 0, 0));
  // Every other message takes the static control's usual path.
  return CStatic::WindowProc(message, wParam, lParam);
}

VElemAddressableControl::VElemAddressableControl(VElemList* list, std::istream& line) : VElem(list, line) {
  line >> std::ws;
  // Only files before version 20 carry the name on this line.
  if (gReadinVersion < 20) {
    line >> mName;
    if (mName.size() > kMaxOldName) mName.resize(kMaxOldName);
  }
  unsigned long back = 0, text = 0;
  // The colours are read as unsigned long values and cast to COLORREF; they are stored but never
  // used for drawing.
  line >> back >> text;
  mBackColor = COLORREF(back);
  mTextColor = COLORREF(text);
  ReadFontRecord(line, mFont);
  // After a failed read no window exists, and every method that checks mAddressableControl does
  // nothing.
  if (line) UpdateAppearance();
}

VElemAddressableControl::~VElemAddressableControl() = default;

void VElemAddressableControl::UpdateAppearance() {
  if (mAddressableControl) return;
  const HWND panel = mElist ? mElist->GetPanelWindow() : nullptr;
  auto control = std::make_unique<VAddressableControl>(panel, mName, GetRect());
  // Ownership is kept only when Create succeeds; otherwise the object is destroyed here, and a
  // later call tries again.
  if (control->Create()) mAddressableControl = std::move(control);
}

void VElemAddressableControl::Print(HDC dc, int x, int y) { PrintCWnd(GetWindow(), dc, x, y); }

void VElemAddressableControl::Invalidate(bool) {
  if (mAddressableControl) mAddressableControl->Invalidate(true);
}

void VElemAddressableControl::InvalidateArea(const TRect& area, bool) {
  if (mAddressableControl) mAddressableControl->InvalidateRect(area, true);
}

void VElemAddressableControl::SymbolAttached() {
  // Attaching and detaching a symbol enable and disable the window, although this element binds to
  // no symbol.
  if (mAddressableControl) mAddressableControl->EnableWindow(true);
}

void VElemAddressableControl::SymbolDetached() {
  if (mAddressableControl) mAddressableControl->EnableWindow(false);
}

void VElemAddressableControl::AfterRead() {
  if (HWND w = GetWindow()) BringWindowToTop(w);
}

void VElemAddressableControl::SetAddressableValue(const std::string& text) {
  // Requires a window; it is missing when the line failed to read or creation failed.
  PRT_ASSERT(mAddressableControl);
  mAddressableControl->SetCaption(text.c_str());
}
