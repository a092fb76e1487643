/*
 * Implements the element base classes. VElem's reading constructor joins the element list first,
 * then reads position, size and (from file version 20) a name. VElem also prints windows through
 * an off-screen bitmap and shows a hint naming the symbol while Shift is held. VSymbElem adds the
 * reference name and optional file range, and routes values both ways: OnSymbolValue from the host
 * and SendValue to the host each repaint transparent elements touching from above and run the
 * range monitor. SymbolAttached recomputes the range according to the range mode, and the monitor
 * calls the above, below and in-range hooks only when its state changes.
 */
#include "model/elem.h"

#include <utility>

#include "model/elem_list.h"
#include "model/named_value.h"
#include "model/panel_text.h"
#include "model/read_version.h"
#include "platform/sys/ascii_case.h"
#include "prt/host_interfaces.h"
#include "support/error_report.h"
#include "support/hint_window.h"
#include "support/use_rc.h"

namespace {

constexpr const char* kSourceUnit = "velems";
constexpr int kHintOffsetY = 20;
constexpr int kHintInitialWidth = 1;
constexpr int kHintInitialHeight = 15;
constexpr size_t kMaxHintText = 99;
constexpr UINT kUnknownSymbolText = 11340;
constexpr int kPrintFlags = PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND;

// Elements that do not hold a value report being asked for one at the
// lines where the element header declares these accessors.
[[noreturn]] void NoValue(int line) { prt::Fail(prt::kElementFailureFormat, "0", "velems.h", line); }

// Both spellings mark a reference bound to no symbol; only these two are recognised.
bool IsUnbound(const std::string& reference) { return reference == "<none>" || reference == "none"; }

// Values that are not numeric count as 0.0 for the range monitor.
double AsDouble(const VSymbValue& value) {
  switch (value.GetType()) {
    case VSymbValue::kTypeInteger: return double(value.GetInteger());
    case VSymbValue::kTypeFloat: return value.GetFloat();
    default: return 0.0;
  }
}

}  // namespace

VElem::VElem(VElemList* list, std::istream& line) : mElist(list) {
  // The element joins the list before it reads, so a failed read leaves it in the list until the
  // factory removes it.
  if (mElist) mElist->Append(this);
  line >> mX >> mY >> mWidth >> mHeight;
  for (int* coordinate : {&mX, &mY, &mWidth, &mHeight}) *coordinate = ClampCoordinate(*coordinate);
  // Before version 20 there is no name here; VSymbElem then names the element after its reference.
  if (gReadinVersion >= 20) line >> mName;
}

VElem::VElem(VElemList* list, int x, int y, int width, int height)
    : mX(x), mY(y), mWidth(width), mHeight(height), mElist(list) {}

VElem::~VElem() { HideHint(); }

// The base holds no value. Asking it for one fails through prt::Fail, which does not return.
int VElem::GetIntValue() const { NoValue(239); }
double VElem::GetFloatValue() const { NoValue(240); }
std::string VElem::GetStringValue() const { NoValue(241); }

void VElem::PrintCWnd(HWND window, HDC dc, int x, int y) { PrintTWindow(window, dc, x, y); }

void VElem::PrintTWindow(HWND window, HDC dc, int x, int y) {
  RECT r;
  if (!window || !GetWindowRect(window, &r)) return;
  const int width = r.right - r.left, height = r.bottom - r.top;
  HDC memory = CreateCompatibleDC(dc);
  // The bitmap matches the window's size on screen, and the result is drawn at (x, y) in that
  // size.
  HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // Start from what the target holds, so a window that leaves parts of
  // itself unpainted (a transparent one) lets them show through.
  BitBlt(memory, 0, 0, width, height, dc, x, y, SRCCOPY);
  // WM_PRINT makes the window paint itself into the memory DC, non-client part included, over the
  // copied background.
  SendMessageA(window, WM_PRINT, reinterpret_cast<WPARAM>(memory), kPrintFlags);
  BitBlt(dc, x, y, width, height, memory, 0, 0, SRCCOPY);
  // The old bitmap is selected back in before the bitmap and the DC are deleted.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

void VElem::BringToFront() {
  if (mElist) mElist->BringToFront(this);
}

void VElem::SendToBack() {
  if (mElist) mElist->SendToBack(this);
}

void VElem::ShowHint(const TPoint& point) {
  if (!mElist) return;
  // Other elements' hints are hidden first. An element already showing a hint keeps it as it is,
  // so its text is not rebuilt.
  mElist->HideAllHints(this);
  if (mHintWindow) return;
  const std::string reference = GetReference();
  std::string text = reference;
  if (!QuerySymbolKnown() && reference != "<none>") text += ": " + prt::VStaticLink::LoadString(kUnknownSymbolText);
  if (text.size() > kMaxHintText) text.resize(kMaxHintText);
  POINT where = point;
  // The point is in panel client coordinates, while the hint window is placed in screen
  // coordinates, 20 pixels below the point.
  ClientToScreen(mElist->GetPanelWindow(), &where);
  mHintWindow = std::make_unique<prt::VHintWindow>(text.c_str());
  mHintWindow->Attr.X = where.x;
  mHintWindow->Attr.Y = where.y + kHintOffsetY;
  mHintWindow->Attr.W = kHintInitialWidth;
  mHintWindow->Attr.H = kHintInitialHeight;
  mHintWindow->Create();
}

void VElem::HideHint() { mHintWindow.reset(); }

void VElem::TrackHint(UINT modKeys, const TPoint& point, const TSize& windowSize) {
  const bool awayFromEdges = kHintMargin < point.x && point.x < windowSize.cx - kHintMargin &&
                             kHintMargin < point.y && point.y < windowSize.cy - kHintMargin;
  // modKeys must equal MK_SHIFT exactly, so Shift together with a mouse button or Ctrl hides the
  // hint. With margin 3 in a 100-wide window, x must lie in 4..96. The point is shifted by the
  // element's origin into panel coordinates.
  if (modKeys == MK_SHIFT && awayFromEdges)
    ShowHint(TPoint(mX + point.x, mY + point.y));
  else
    HideHint();
}

VSymbElem::VSymbElem(VElemList* list, std::istream& line, int valueType) : VElem(list, line), mValueType(valueType) {
  line >> std::ws >> mReferenceName;
  // Files before version 15 held bare names, read as references of the EnvVar: kind; an unbound
  // reference stays as it is.
  if (gReadinVersion < 15 && !IsUnbound(mReferenceName)) mReferenceName = "EnvVar:" + mReferenceName;
  // The file minimum, maximum and range mode exist from version 18; older elements keep range mode
  // none.
  if (gReadinVersion >= 18) line >> std::ws >> mFileMinimum >> std::ws >> mFileMaximum >> mRangeMode;
  if (gReadinVersion < 20) SetName(mReferenceName);
}

VSymbElem::VSymbElem(VElemList* list, int x, int y, int width, int height, std::string reference, int valueType)
    : VElem(list, x, y, width, height), mReferenceName(std::move(reference)), mValueType(valueType) {}

// The copy takes the list and geometry but does not append itself to the list. It does not copy
// the name, hint or range state.
VSymbElem::VSymbElem(const VSymbElem& other)
    : VElem(other.mElist, other.mX, other.mY, other.mWidth, other.mHeight),
      mReferenceName(other.mReferenceName),
      mValueType(other.mValueType),
      mFileMinimum(other.mFileMinimum),
      mFileMaximum(other.mFileMaximum),
      mMinimum(other.mMinimum),
      mMaximum(other.mMaximum),
      mRangeMode(other.mRangeMode) {}

void VSymbElem::SymbolAttached() {
  // Attaching resets the monitor: OnInRange is called unconditionally and the state becomes
  // in-range, whatever the current value.
  RecomputeRange();
  OnInRange();
  mRangeState = kInRange;
}

bool VSymbElem::QuerySymbolKnown() const {
  const VElemListOwner* owner = mElist ? mElist->GetOwner() : nullptr;
  // Known means the owner has a client for the reference, attached or not; AttachedClient asks
  // only for an attached one.
  return owner && owner->FindSymbolClient(mReferenceName) != nullptr;
}

VSymbIOClient* VSymbElem::AttachedClient() const {
  const VElemListOwner* owner = mElist ? mElist->GetOwner() : nullptr;
  return owner ? owner->FindAttachedSymbolClient(mReferenceName) : nullptr;
}

void VSymbElem::OnSymbolValue(const VSymbValue& value) {
  RepaintOverlapping();
  RunRangeMonitor(value);
}

void VSymbElem::SendValue(const VSymbValue& value) {
  if (mElist) mElist->SendValue(*this, mReferenceName, value);
  RepaintOverlapping();
  RunRangeMonitor(value);
}

void VSymbElem::RepaintOverlapping() {
  // A transparent element repaints nobody. Otherwise only the transparent elements the list
  // reports touching from above are repainted, so they redraw over the new look.
  if (IsTransparent() || !mElist) return;
  const TRect mine = GetRect();
  for (VElem* e : mElist->TouchingAbove(mine, *this))
    if (e->IsTransparent()) e->Repaint();
}

void VSymbElem::RecomputeRange() {
  switch (mRangeMode) {
    // A failed host query leaves the range 0..0.
    case kRangeHostA:
      if (!AskRangeA(mMinimum, mMaximum)) mMinimum = mMaximum = 0.0;
      break;
    case kRangeHostB:
      if (!AskRangeB(mMinimum, mMaximum)) mMinimum = mMaximum = 0.0;
      break;
    case kRangeFile:
      mMinimum = mFileMinimum;
      mMaximum = mFileMaximum;
      break;
    // Range mode none keeps the previous minimum and maximum.
    default: break;
  }
  // A reversed range is swapped; for example, file minimum 10 and maximum 2 give 2..10.
  if (mMinimum > mMaximum) std::swap(mMinimum, mMaximum);
}

// A panel file can ask for a host range on an element that has no client
// (an unbound reference); that is a failed query, not a broken program.
bool VSymbElem::AskRangeB(double& minimum, double& maximum) {
  const HWND panelWindow = mElist ? mElist->GetPanelWindow() : nullptr;
  PRT_ASSERT(panelWindow);
  // A null client counts as a failed query, which leaves the range 0..0.
  VSymbIOClient* client = mElist->GetOwner()->FindSymbolClient(mReferenceName);
  return client && client->GetRangeB(&minimum, &maximum);
}

bool VSymbElem::AskRangeA(double& minimum, double& maximum) {
  const HWND panelWindow = mElist ? mElist->GetPanelWindow() : nullptr;
  PRT_ASSERT(panelWindow);
  VSymbIOClient* client = mElist->GetOwner()->FindSymbolClient(mReferenceName);
  return client && client->GetRangeA(&minimum, &maximum);
}

bool VSymbElem::IsBoundTo(const char* name) const {
  // A null name fails through prt::Fail before the case-insensitive comparison.
  if (!name) prt::Fail(prt::kElementFailureFormat, "sis.mReferenceName", kSourceUnit, __LINE__);
  return prtwin::EqualsIgnoreCase(name, mReferenceName);
}

void VSymbElem::ApplyDescribedInteger(const void* description, bool integerOnly) {
  const VNamedValue named = VNamedValue::Read(description);
  // Kind 0 always passes; kind 1 passes only when floats are allowed.
  const bool numeric = named.valueKind == 0 || (!integerOnly && named.valueKind == 1);
  if (!numeric || !IsBoundTo(named.name.c_str())) return;
  // The value is truncated (3.9 becomes 3) and shown before the element is attached. Attaching
  // then recomputes the range and resets the monitor to in-range.
  OnSymbolValue(VSymbValue(VSymbValue(named.value).GetInteger()));
  SymbolAttached();
}

void VSymbElem::RunRangeMonitor(const VSymbValue& value) {
  // With range mode none the hooks are never called.
  if (mRangeMode == kRangeNone) return;
  const double v = AsDouble(value);
  // Each hook runs only on entering its state, and the bounds count as in range. With range 0..10,
  // the values 12, 15, 5 call OnAboveRange once, then OnInRange once.
  if (v < mMinimum) {
    if (mRangeState != kBelowRange) OnBelowRange();
    mRangeState = kBelowRange;
  } else if (v > mMaximum) {
    if (mRangeState != kAboveRange) OnAboveRange();
    mRangeState = kAboveRange;
  } else if (mRangeState != kInRange) {
    OnInRange();
    mRangeState = kInRange;
  }
}
