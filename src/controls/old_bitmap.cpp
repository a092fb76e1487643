/*
 * Reads the older two-state picture element from its panel line, builds its window, and keeps the
 * window's cel in step with the element's integer symbol. The element parses an on value, a
 * picture file and a display-only flag, then creates the window and loads that picture into it.
 * Symbol values arrive through OnSymbolValue, which shows the on cel only for a value equal to the
 * on value. The window keeps the shown cel and a pressed flag, and a released click on a switch
 * sends the opposite value through its element before showing it.
 */
#include "controls/old_bitmap.h"

#include "model/elem_factory.h"

namespace {

constexpr DWORD kWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
constexpr const char* kSwitchPicture = "bmswitch.bmp";
constexpr int kSwitchDefaultIndex = 2;
constexpr const char* kLampPicture = "bmlamp.bmp";
constexpr int kLampDefaultIndex = 3;

VElem* Build(VElemList& list, std::istream& line, std::istream&, int&, const std::string&, const char*) {
  return new VElemBMOld(&list, line);
}

const bool kRegistered = RegisterElementKind("ElemBM2States", &Build);

}  // namespace

VBitmapWinNew::VBitmapWinNew(VElemBMOld& element, const TRect& r, unsigned onValue, bool displayOnly)
    : VElementWindow(element), mOwner(element), mOnValue(onValue), mDisplayOnly(displayOnly) {
  Attr.Style = kWindowStyle;
  Attr.X = r.left, Attr.Y = r.top, Attr.W = r.Width(), Attr.H = r.Height();
  prt::VBasedFileName picture;
  picture.Assign(displayOnly ? kLampPicture : kSwitchPicture);
  // The picture is loaded before the window exists; for a lamp the fallback is default bitmap 3
  // and for a switch 2. The element replaces this picture with its own file in ReloadBitmap.
  mCels.Load(picture.GetFullPath().c_str(), kCelCount, displayOnly ? kLampDefaultIndex : kSwitchDefaultIndex);
}

void VBitmapWinNew::GetWindowClass(WNDCLASSA& wc) const {
  TWindow::GetWindowClass(wc);
  wc.hbrBackground = nullptr;  // what the picture leaves uncovered shows the panel
}

void VBitmapWinNew::SetupWindow() {
  VElementWindow::SetupWindow();
  // The window starts disabled, so CelToPaint gives the no-value cel until SymbolAttached enables
  // it.
  EnableWindow(false);
}

void VBitmapWinNew::LoadFile(const char* fileName) {
  mCels.Load(fileName, kCelCount, kDefaultBitmapIndex);
  mCel = kOff;
}

void VBitmapWinNew::SetOn(bool on) {
  mCel = on ? kOn : kOff;
  // Showing a value ends any pressed look left from a click.
  mPressed = false;
  Invalidate(true);
}

void VBitmapWinNew::ShowNoValue() {
  mCel = kNoValue;
  Invalidate(true);
}

int VBitmapWinNew::CelToPaint() const {
  // Disabled beats pressed, and pressed beats the value: a disabled window whose button is down
  // still paints kNoValue.
  if (!IsWindowEnabled()) return kNoValue;
  return mPressed ? kPressed : mCel;
}

void VBitmapWinNew::DrawCel(HDC dc, const TPoint& origin) const {
  if (mCels) mCels->Draw(CelToPaint(), dc, origin, mCels->CelSize());
}

void VBitmapWinNew::Paint(HDC dc, bool, const TRect&) { DrawCel(dc, TPoint()); }

void VBitmapWinNew::EvEnable(bool enabled) {
  // Enabling drops a pressed flag that may have been set before the window was disabled.
  if (enabled) mPressed = false;
  Invalidate(true);
}

void VBitmapWinNew::EvLButtonDown(UINT, const TPoint&) {
  if (mDisplayOnly) return;
  mPressed = true;
  Invalidate(true);
}

// A click turns an off switch on (writing its on value) and an on switch
// off (writing 0); without a value it only shows itself again.
void VBitmapWinNew::EvLButtonUp(UINT, const TPoint&) {
  if (mDisplayOnly) return;
  // With no value there is nothing to toggle, so a release only takes back the pressed look and
  // sends nothing.
  if (mCel == kNoValue) {
    mPressed = false;
    Invalidate(true);
    return;
  }
  // With an on value of 5, a release on the off cel sends 5 and shows on; a release on the on cel
  // sends 0 and shows off.
  const bool turnOn = mCel == kOff;
  mOwner.SendValue(VSymbValue(int32_t(turnOn ? mOnValue : 0)));
  SetOn(turnOn);
}

VElemBMOld::VElemBMOld(VElemList* list, std::istream& line) : VSymbElem(list, line, VSymbValue::kTypeInteger) {
  int displayOnly = 0;
  // Panel line order: on value, picture file name, then the display-only flag as an integer.
  line >> mOnValue >> std::ws;
  mBitmapFile.ReadFrom(line, true);
  line >> std::ws >> displayOnly;
  mDisplayOnly = displayOnly != 0;
  // A failed read leaves mWindow null, and every method below checks for that before touching it.
  if (!line) return;
  mWindow = std::make_unique<VBitmapWinNew>(*this, GetRect(), mOnValue, mDisplayOnly);
  mWindow->Create();
  ReloadBitmap();
  mWindow->Invalidate(true);
}

VElemBMOld::~VElemBMOld() { mWindow.reset(); }

void VElemBMOld::ReloadBitmap() {
  if (mWindow) mWindow->LoadFile(mBitmapFile.GetFullPath().c_str());
}

void VElemBMOld::Print(HDC dc, int x, int y) {
  if (mWindow) mWindow->DrawCel(dc, TPoint(x, y));
}

void VElemBMOld::Repaint() {
  if (!mWindow) return;
  mWindow->Invalidate(true);
  mWindow->UpdateWindow();
}

void VElemBMOld::Invalidate(bool erase) {
  if (mWindow) mWindow->Invalidate(erase);
}

void VElemBMOld::InvalidateArea(const TRect& area, bool erase) {
  if (mWindow) mWindow->InvalidateRect(area, erase);
}

void VElemBMOld::UpdateNow() {
  if (mWindow) mWindow->UpdateWindow();
}

void VElemBMOld::AfterRead() {
  if (HWND w = GetWindow()) BringWindowToTop(w);
}

void VElemBMOld::SymbolAttached() {
  // The window is enabled only while the attached symbol is known.
  if (mWindow) mWindow->EnableWindow(IsSymbolKnown());
}

void VElemBMOld::SymbolDetached() {
  if (!mWindow) return;
  mWindow->EnableWindow(false);
  // Disabling first and then showing no value leaves the window painting the no-value cel with the
  // pressed flag untouched.
  mWindow->ShowNoValue();
}

void VElemBMOld::OnSymbolValue(const VSymbValue& value) {
  // Kept so GetValue reports the last value either received or sent.
  mSentValue = value.GetInteger();
  // Any value other than the on value, 0 included, shows the off cel.
  if (mWindow) mWindow->SetOn(mSentValue == int32_t(mOnValue));
  VSymbElem::OnSymbolValue(value);
}

void VElemBMOld::SendValue(const VSymbValue& value) {
  mSentValue = value.GetInteger();
  VSymbElem::SendValue(value);
}
