#include "controls/multi_bitmap_win.h"

#include <climits>
#include <cstring>
#include <utility>

#include "controls/bitmap_handler.h"
#include "model/elem.h"
#include "model/elem_list.h"
#include "support/error_report.h"
#include "support/panel_diagnostics.h"

namespace {

constexpr const char* kSourceUnit = "vmubmwin";
constexpr const char* kStaticBitmapTag = "ElemSBM";
constexpr const char* kGroupTag = "ElemGroup";
constexpr const char* kFrameTag = "ElemFrame";
constexpr DWORD kWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Default bitmap per user-interface type, in the order of the type values.
constexpr int kDefaultIndexOfType[] = {0, 2, 4, 3, 1, 0};
constexpr int kNoDefaultBitmap = -1;

bool HasTag(const VElem& e, const char* tag) { return std::strcmp(e.GetTypeTag(), tag) == 0; }

// N states need N + 1 cels; a count read from a file may be anything.
int CelCount(int numStates) {
  if (numStates < 1) return 1;
  return numStates == INT_MAX ? INT_MAX : numStates + 1;
}

}  // namespace

VMultiBitmapWin::VMultiBitmapWin(VElem& elem, int x, int y, int width, int height, int numStates, int onValue,
                                 int userInterfaceType)
    : VElementWindow(elem),
      mUserInterfaceType(userInterfaceType),
      mOnValue(onValue),
      mNumStates(numStates),
      mDefaultBitmapIndex(kNoDefaultBitmap) {
  Attr.Style = kWindowStyle;
  Attr.X = x, Attr.Y = y, Attr.W = width, Attr.H = height;
  ApplyTransparency();
  // The type comes from a panel file: a bad one leaves the window without a
  // picture and deaf to input.
  if (IsKnownType()) {
    mDefaultBitmapIndex = kDefaultIndexOfType[mUserInterfaceType];
    LoadCels("", mDefaultBitmapIndex);
  } else {
    PRT_BAD_DATA("");
  }
  Create();
}

bool VMultiBitmapWin::IsKnownType() const {
  return mUserInterfaceType >= kMultiBMLeftRightToggle && mUserInterfaceType <= kMultiBMLeftOnly;
}

void VMultiBitmapWin::GetWindowClass(WNDCLASSA& wc) const {
  TWindow::GetWindowClass(wc);
  // Erasing leaves what lies beneath: the painting covers the window itself.
  wc.hbrBackground = nullptr;
}

void VMultiBitmapWin::SetupWindow() {
  TWindow::SetupWindow();
  EnableWindow(false);
}

void VMultiBitmapWin::LoadCels(const char* fileName, int defaultIndex) {
  mCelArray.Load(fileName, CelCount(mNumStates), defaultIndex);
  if (*fileName && prtwin::DiagnosticsWanted()) ReportPictureProblem(fileName);
}

// Asked right after the handler was: its last load error is this file's.
void VMultiBitmapWin::ReportPictureProblem(const char* fileName) const {
  const std::string& loadError = gBitmapHandler.GetLastLoadError();
  const VBitmapLoadStruct* entry = gBitmapHandler.FindEntry(fileName);
  const std::string quoted = std::string("\"") + fileName + "\"";
  if (loadError == VBitmapHandler::kNoSuchFile) {
    ReportStandIn("cannot find picture file " + quoted);
  } else if (!loadError.empty()) {
    ReportStandIn("cannot read picture file " + quoted + " (" + loadError + ")");
  } else if (entry && entry->mNeedsPalette) {
    prt::ReportPanelWarning(mElem.GetName(), "picture file " + quoted +
                                                  " has no colour table: a display of 256 colours or fewer cannot "
                                                  "show it in its true colours");
  }
}

// Says what shows in place of the picture.
void VMultiBitmapWin::ReportStandIn(const std::string& problem) const {
  prt::ReportPanelWarning(mElem.GetName(),
                          problem + (mCelArray ? "; the default picture is shown" : "; no picture is shown"));
}

void VMultiBitmapWin::SetBitmap(const prt::VBasedFileName& file, int numStates, int defaultIndex) {
  const std::string path = file.GetFullPath();
  SetBitmap(path.c_str(), numStates, defaultIndex);
  // A name that resolves to nothing reaches the handler as no name at all.
  if (path.empty() && !file.GetName().empty() && prtwin::DiagnosticsWanted())
    ReportStandIn("cannot find picture file \"" + file.GetName() + "\"");
}

void VMultiBitmapWin::SetBitmap(const char* fileName, int numStates, int defaultIndex) {
  mNumStates = numStates;
  LoadCels(fileName, defaultIndex);
  Attr.Style |= WS_TABSTOP;
  if (HWindow) SetWindowLongA(HWindow, GWL_STYLE, LONG(GetWindowLongA(HWindow, GWL_STYLE) | WS_TABSTOP));
  ApplyTransparency();
  mState = 0;
}

// A transparent element's window lets the platform paint what lies beneath
// it first, so its key-coloured pixels show the panel and the elements there.
void VMultiBitmapWin::ApplyTransparency() {
  const bool transparent = mElem.IsTransparent();
  Attr.ExStyle = transparent ? (Attr.ExStyle | WS_EX_TRANSPARENT) : (Attr.ExStyle & ~WS_EX_TRANSPARENT);
  if (HWindow) SetWindowLongA(HWindow, GWL_EXSTYLE, LONG(Attr.ExStyle));
}

bool VMultiBitmapWin::EnableWindow(bool enable) {
  const bool wasDisabled = TWindow::EnableWindow(enable);
  if (enable) {
    const int cel = CelForValue();
    if (cel != mCel) {
      mCel = cel;
      Redraw(true);
    }
  }
  return wasDisabled;
}

// The cel for the element's value. A window without states keeps its cel
// (and never asks: static pictures hold no value); values below 0 show
// state 0.
int VMultiBitmapWin::CelForValue() const {
  if (mNumStates < 1) return mCel;
  const int value = mElem.GetIntValue();
  if (mNumStates == 2) return value < mOnValue ? 1 : 2;
  if (value >= mNumStates) return mNumStates;
  return value < 0 ? 1 : value + 1;
}

void VMultiBitmapWin::ShowCel(int cel) {
  if (cel == mCel) return;
  mCel = cel;
  mState = cel - 1;
  RepaintAfterCelChange();
}

void VMultiBitmapWin::ShowDisabledCel() {
  mCel = 0;
  mState = 0;
  Invalidate(true);
}

void VMultiBitmapWin::Redraw(bool erase) { Invalidate(mElem.IsTransparent() && erase); }

void VMultiBitmapWin::InvalidateArea(const TRect& area, bool erase) {
  if (!mElem.IsTransparent()) {
    InvalidateRect(area, false);
    return;
  }
  InvalidateRect(area, erase && !LiesOnSolidElementBeneath(area));
}

// Whether the first element of the panel touching this one lies beneath it,
// is not a frame, and covers `area` (window coordinates) wholly.
bool VMultiBitmapWin::LiesOnSolidElementBeneath(const TRect& area) const {
  const VElemList* list = mElem.GetList();
  if (!list) return false;
  const TRect mine = mElem.GetRect();
  const VElem* first = list->FirstTouching(mine, &mElem);
  if (!first || !IsBeneath(*list, first) || HasTag(*first, kFrameTag)) return false;
  TRect wanted = area;
  wanted.Offset(mine.left, mine.top);
  return first->GetRect().Contains(wanted);
}

bool VMultiBitmapWin::IsBeneath(const VElemList& list, const VElem* other) const {
  bool beneath = false;
  list.ForEachBelow(mElem, [&](const VElem& e) { beneath = beneath || &e == other; });
  return beneath;
}

void VMultiBitmapWin::RepaintAfterCelChange() {
  InvalidateArea(GetClientRect(), true);
  const VElemList* list = mElem.GetList();
  if (!list) return;
  const TRect mine = mElem.GetRect();
  for (VElem* e : list->TouchingAbove(mine, mElem)) {
    const TRect theirs = e->GetRect();
    TRect overlap = theirs.Intersection(mine);
    if (overlap.IsEmpty()) continue;
    overlap.Offset(-theirs.left, -theirs.top);
    e->InvalidateArea(overlap, false);
  }
}

void VMultiBitmapWin::DrawCel(HDC dc, const TPoint& origin, const TSize& size, const TPoint& celOffset) const {
  if (!mCelArray) return;
  if (!mElem.IsTransparent()) {
    mCelArray->Draw(mCel, dc, origin, size, celOffset);
    return;
  }
  const TRect source = mCelArray->ClippedCelRect(mCel, celOffset, size);
  if (!source.IsEmpty()) DrawKeyed(dc, origin, source);
}

// Pixels of the key colour (the panel's first colour) leave the target as it
// is: a mask marks them, the target is cut out where the picture is opaque,
// and the picture, its key pixels blackened for the moment, is merged in.
void VMultiBitmapWin::DrawKeyed(HDC dc, const TPoint& origin, const TRect& source) const {
  const VElemList* list = mElem.GetList();
  const COLORREF key = list ? list->mColor1 : VElemList::kDefaultColor1;
  const int width = source.Width(), height = source.Height();

  HDC cel = CreateCompatibleDC(dc);
  const HGDIOBJ previousCel = SelectObject(cel, mCelArray->GetBitmap());
  HDC mask = CreateCompatibleDC(dc);
  HBITMAP maskBitmap = CreateBitmap(width, height, 1, 1, nullptr);
  const HGDIOBJ previousMask = SelectObject(mask, maskBitmap);

  SetBkColor(cel, key);
  BitBlt(mask, 0, 0, width, height, cel, source.left, source.top, SRCCOPY);  // key pixels become 1
  if (key != kBlack) {
    SetBkColor(cel, kBlack);
    SetTextColor(cel, kWhite);
    BitBlt(cel, source.left, source.top, width, height, mask, 0, 0, SRCAND);
  }
  // The target's own colours would tint what shows through; white and black
  // keep it as it is.
  const COLORREF targetBk = SetBkColor(dc, kWhite);
  const COLORREF targetText = SetTextColor(dc, kBlack);
  BitBlt(dc, origin.x, origin.y, width, height, mask, 0, 0, SRCAND);
  SetBkColor(dc, targetBk);
  SetTextColor(dc, targetText);
  BitBlt(dc, origin.x, origin.y, width, height, cel, source.left, source.top, SRCPAINT);
  if (key != kBlack) {  // the bitmap is shared: give it its key pixels back
    SetBkColor(cel, key);
    SetTextColor(cel, kBlack);
    BitBlt(cel, source.left, source.top, width, height, mask, 0, 0, SRCPAINT);
  }

  SelectObject(mask, previousMask);
  DeleteObject(maskBitmap);
  DeleteDC(mask);
  SelectObject(cel, previousCel);
  DeleteDC(cel);
}

TSize VMultiBitmapWin::GetCelSize() const { return mCelArray ? mCelArray->CelSize() : TSize(); }

bool VMultiBitmapWin::sComposingBeneath = false;

// Painted on the screen, the window finds what lies beneath it composed by
// the platform already. Printed on its own (a capture), a transparent window
// has the elements beneath it draw first, once for the outermost print.
LRESULT VMultiBitmapWin::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PRINTCLIENT) return VElementWindow::WindowProc(message, wParam, lParam);
  PaintBuffered(reinterpret_cast<HDC>(wParam), mElem.IsTransparent() && !sComposingBeneath);
  return 0;
}

void VMultiBitmapWin::Paint(HDC dc, bool, const TRect&) { PaintBuffered(dc, false); }

// Double-buffered: what the target holds now, the elements beneath when
// asked, then the element itself, copied in one transfer.
void VMultiBitmapWin::PaintBuffered(HDC dc, bool composeBeneath) {
  const TRect client = GetClientRect();
  const int width = client.Width(), height = client.Height();
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP buffer = CreateCompatibleBitmap(dc, width, height);
  const HGDIOBJ previous = SelectObject(memory, buffer);
  const VElemList* list = mElem.GetList();
  SetBkColor(memory, list ? list->mColor2 : VElemList::kDefaultColor2);
  SetTextColor(memory, kBlack);
  BitBlt(memory, 0, 0, width, height, dc, 0, 0, SRCCOPY);

  if (composeBeneath) PrintElementsBeneath(memory);
  if (IsWindowEnabled() || !HasTag(mElem, kGroupTag)) mElem.Print(memory, 0, 0);
  BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);

  SelectObject(memory, previous);
  DeleteObject(buffer);
  DeleteDC(memory);
}

// Each element beneath this one that overlaps it draws the overlapping part,
// bottom first, into `memory` (this element's coordinates).
void VMultiBitmapWin::PrintElementsBeneath(HDC memory) const {
  const VElemList* list = mElem.GetList();
  if (!list) return;
  const TRect mine = mElem.GetRect();
  const bool wasComposing = std::exchange(sComposingBeneath, true);
  list->ForEachBelow(mElem, [&](VElem& e) {
    const TRect theirs = e.GetRect();
    TRect overlap = theirs.Intersection(mine);
    if (overlap.IsEmpty()) return;
    overlap.Offset(-mine.left, -mine.top);
    const int saved = SaveDC(memory);
    IntersectClipRect(memory, overlap.left, overlap.top, overlap.right, overlap.bottom);
    e.Print(memory, theirs.left - mine.left, theirs.top - mine.top);
    RestoreDC(memory, saved);
  });
  sComposingBeneath = wasComposing;
}

void VMultiBitmapWin::Send(int value) { mElem.SendValue(VSymbValue(int32_t(value))); }

// The state change of a left press for the types that step on it; false for
// the others.
bool VMultiBitmapWin::StepOnLeftPress() {
  switch (mUserInterfaceType) {
    case k2StateBMPushButton:
      mState = 1;
      Send(mOnValue);
      break;
    case kSwitch:
      mState = (mState + 1 < mNumStates) ? mState + 1 : 0;
      Send(mState);
      break;
    case kMultiBMLeftOnly:
      if (mState + 1 < mNumStates) {
        ++mState;
        Send(mOnValue);
      } else {
        mState = 0;
        Send(0);
      }
      break;
    default: return false;
  }
  ShowCel(mState + 1);
  return true;
}

void VMultiBitmapWin::EvLButtonDown(UINT modKeys, const TPoint& point) {
  TWindow::EvLButtonDown(modKeys, point);
  SetCapture();
  StepOnLeftPress();
}

void VMultiBitmapWin::EvLButtonDblClk(UINT, const TPoint&) {
  if (StepOnLeftPress() && mUserInterfaceType == k2StateBMPushButton) SetCapture();
}

void VMultiBitmapWin::EvLButtonUp(UINT, const TPoint&) {
  ReleaseCapture();
  if (mUserInterfaceType == kMultiBMLeftRightToggle || mUserInterfaceType == k2StateBMPushButton)
    StepDownOnLeftRelease();
}

void VMultiBitmapWin::StepDownOnLeftRelease() {
  if (mNumStates == 2) {
    mState = 0;
  } else if (mState >= 1) {
    --mState;
  } else {
    return;
  }
  Send(mState);
  ShowCel(mState + 1);
}

void VMultiBitmapWin::EvRButtonUp(UINT, const TPoint&) {
  switch (mUserInterfaceType) {
    case kMultiBMLeftRightToggle:
      if (mNumStates == 2) {
        Send(mOnValue);
        ShowCel(2);
      } else if (mState + 1 < mNumStates) {
        ++mState;
        Send(mState);
        ShowCel(mState + 1);
      }
      break;
    case k2StateBMPushButton:
      mState = 0;
      Send(0);
      ShowCel(1);
      break;
    case kMultiBMDisplayOnly:
    case kStaticBitmap:
    case kSwitch:
    case kMultiBMLeftOnly: break;
    default: PRT_BAD_DATA("");
  }
}

// A static picture shows no hint.
void VMultiBitmapWin::EvMouseMove(UINT modKeys, const TPoint& point) {
  if (HasTag(mElem, kStaticBitmapTag))
    mElem.HideHint();
  else
    VElementWindow::EvMouseMove(modKeys, point);
}
