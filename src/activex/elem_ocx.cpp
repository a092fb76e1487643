/*
 * VOCXElement adds the handling of an ActiveX control to VElem or VSymbElem. The derived
 * constructors let the base read the panel line, then call MakeWrapper and UpdateAppearance.
 * Together these create the control in the panel window, disabled until its symbol is attached.
 * Every method checks mWrapper first, because a bad line or a failed wrapper leaves it null. The
 * destructor hands the wrapper back to the manager. VSymbElemOCX also forwards symbol values and
 * range events to the wrapper and drops outgoing values while held.
 */
#include "activex/elem_ocx.h"

#include "activex/ocx_host_window.h"
#include "activex/ocx_manager.h"
#include "model/elem_list.h"

namespace {

// The control's window: child, visible, clip siblings.
constexpr DWORD kControlStyle = 0x54000000;

}  // namespace

template <class Base>
template <class... BaseArguments>
VOCXElement<Base>::VOCXElement(const VOCXStoredState& state, BaseArguments&&... baseArguments)
    : Base(std::forward<BaseArguments>(baseArguments)...), mStateReadable(state.mReadable) {
  // A null mBytes leaves mProperties null, and Create then gets no stored properties.
  if (state.mBytes) mProperties = std::make_unique<VMemFile>(*state.mBytes);
}

template <class Base>
VOCXElement<Base>::~VOCXElement() {
  // The wrapper goes back to the manager rather than being destroyed here, and only while
  // mOwnsWrapper is set. It is released before the stored properties are freed.
  if (mOwnsWrapper) VOCXManager::Instance().ReleaseWrapper(std::move(mWrapper));
  mProperties.reset();
}

template <class Base>
void VOCXElement<Base>::MakeWrapper(const std::string& controlName) {
  mWrapper = VOCXManager::Instance().CreateWrapper(controlName);
  // The unreadable mark is set before UpdateAppearance calls Create, so the wrapper knows it
  // before the control is created.
  if (mWrapper && !mStateReadable) mWrapper->SetStoredStateUnreadable();
}

template <class Base>
void VOCXElement<Base>::UpdateAppearance() {
  const VElemList* list = this->GetList();
  // Without a wrapper, or before the element belongs to a list, there is no panel window to create
  // the control in.
  if (!mWrapper || !list) return;
  // Panels do not scroll, so the element's place is its place in the panel.
  const RECT place = this->GetRect();
  mWrapper->Create(this, mWrapper->Description().mName.c_str(), kControlStyle, place, list->GetPanelWindow(), 0,
                   mProperties.get());
  // This call is virtual. For both kinds it reaches EnableIfChecked(false), which disables the
  // control once it exists.
  SymbolDetached();
}

template <class Base>
HWND VOCXElement<Base>::ShownWindow() const {
  if (!mWrapper) return nullptr;
  const HWND control = mWrapper->GetControlWindow();
  return control ? control : mWrapper->GetHostWindow();
}

template <class Base>
void VOCXElement<Base>::Print(HDC dc, int x, int y) {
  // A control that was never created is printed from its window by the base class instead.
  if (!mWrapper || !mWrapper->IsCreated()) return this->PrintCWnd(ShownWindow(), dc, x, y);
  RECT window{};
  if (!GetWindowRect(ShownWindow(), &window)) return;
  const int width = window.right - window.left;
  const int height = window.bottom - window.top;
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  // The area under the control is copied in first, so a control that draws only part of its
  // rectangle is drawn over the panel's background. The result is then copied back.
  BitBlt(memory, 0, 0, width, height, dc, x, y, SRCCOPY);
  mWrapper->DrawContent(memory, RECT{0, 0, width, height});
  BitBlt(dc, x, y, width, height, memory, 0, 0, SRCCOPY);
  // The old object is selected back before the bitmap is deleted, because a GDI bitmap still
  // selected into a DC cannot be deleted.
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

template <class Base>
void VOCXElement<Base>::Invalidate(bool erase) {
  if (HWND window = ShownWindow()) InvalidateRect(window, nullptr, erase);
}

template <class Base>
void VOCXElement<Base>::InvalidateArea(const TRect& area, bool erase) {
  if (HWND window = ShownWindow()) InvalidateRect(window, &area, erase);
}

template <class Base>
void VOCXElement<Base>::EnableIfChecked(bool enable) {
  // Unlike Enable and Disable, which call the wrapper whenever one exists, this reaches it only
  // after the control is created.
  if (mWrapper && mWrapper->IsCreated()) mWrapper->Enable(enable);
}

template <class Base>
void VOCXElement<Base>::SymbolAttached() {
  EnableIfChecked(true);
}

template <class Base>
void VOCXElement<Base>::SymbolDetached() {
  EnableIfChecked(false);
}

template <class Base>
void VOCXElement<Base>::Enable() {
  if (mWrapper) mWrapper->Enable(true);
}

template <class Base>
void VOCXElement<Base>::Disable() {
  if (mWrapper) mWrapper->Enable(false);
}

template <class Base>
void VOCXElement<Base>::AfterRead() {
  if (!mWrapper) return;
  // The host is raised first and the control after it, so the control ends up on top.
  if (HWND host = mWrapper->GetHostWindow()) BringWindowToTop(host);
  if (HWND control = mWrapper->GetControlWindow()) BringWindowToTop(control);
}

template <class Base>
bool VOCXElement<Base>::IsTransparent() const {
  return mWrapper && mWrapper->Description().mTransparent;
}

// The member templates are defined in this file, so both element kinds are instantiated here
// explicitly.
template class VOCXElement<VElem>;
template class VOCXElement<VSymbElem>;

VElemOCX::VElemOCX(VElemList* list, std::istream& line, const std::string& controlName, const VOCXStoredState& state)
    : VOCXElement(state, list, line) {
  // If the base could not read the line, the element has no wrapper and no control.
  if (!line) return;  // a bad line makes no control
  MakeWrapper(controlName);
  UpdateAppearance();
}

VSymbElemOCX::VSymbElemOCX(VElemList* list, std::istream& line, const std::string& controlName,
                           const VOCXStoredState& state)
    : VOCXElement(state, list, line, VSymbValue::kTypeInteger) {
  int hold = 0;
  // The value type and hold flag follow the base fields on the line; any nonzero number means
  // hold.
  line >> mValueType >> hold;
  mHold = hold != 0;
  if (!line) return;
  MakeWrapper(controlName);
  if (!mWrapper) return;
  // The hold state the wrapper returns is the one kept, which may differ from the state read from
  // the line.
  mHold = mWrapper->SetHoldValue(mHold);
  mWrapper->SetValueType(mValueType);
  UpdateAppearance();
}

void VSymbElemOCX::Repaint() {
  if (HWND control = mWrapper ? mWrapper->GetControlWindow() : nullptr) {
    InvalidateRect(control, nullptr, TRUE);
    UpdateWindow(control);
  }
}

void VSymbElemOCX::OnAboveRange() {
  if (mWrapper) mWrapper->UpperLimitExceeded();
}

void VSymbElemOCX::OnBelowRange() {
  if (mWrapper) mWrapper->LowerLimitExceeded();
}

void VSymbElemOCX::OnInRange() {
  if (mWrapper) mWrapper->ResetAlarmState();
}

void VSymbElemOCX::SymbolAttached() {
  VSymbElem::SymbolAttached();
  // A reference to a signal forces hold, so IsInputElement returns false and SendValue drops
  // values. This applies only from the moment the symbol is attached.
  if (mReferenceName.find(kSignalMark) != std::string::npos) {
    mHold = true;
    if (mWrapper) mWrapper->SetHoldValue(true);
  }
  EnableIfChecked(true);
}

void VSymbElemOCX::OnSymbolValue(const VSymbValue& value) {
  if (mWrapper) mWrapper->SetValue(value);
  // The control gets the value before the base element processes it.
  VSymbElem::OnSymbolValue(value);
}

void VSymbElemOCX::SendValue(const VSymbValue& value) {
  // While held, values the control reports never reach the host.
  if (!mHold) VSymbElem::SendValue(value);
}
