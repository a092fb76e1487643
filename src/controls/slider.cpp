/*
 * Reads slider lines of four tags into a VElemSLI, which builds one of four windows: integer or
 * floating-point, horizontal or vertical. The element holds its range in both integer and
 * floating-point form. The window copies that range in ApplyRange and moves its thumb in ShowValue
 * when the symbol sends a value. On each scroll it turns the thumb position back into a value and
 * sends it through the element only when the value changed. ApplyRange runs when the window is
 * made, again before the first symbol value, and on each appearance update.
 */
#include "controls/slider.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

#include "model/elem_factory.h"
#include "model/panel_text.h"
#include "model/read_version.h"
#include "support/error_report.h"

namespace {

constexpr const char* kSourceUnit = "velslide";
constexpr DWORD kSliderStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP;
constexpr int kScaledPositions = 100;
constexpr int kDirectLimit = 100;  // integer ranges inside -100..100 move over their values
constexpr long long kRulerTicks = 50;
constexpr int kFloatRulerStep = 10;
constexpr double kFloatMoveThreshold = 0.001;  // of the range
// Version 1 "ElemSL" lines hold no range; the slider reads this one.
constexpr const char* kVersion1Range = " 0.0 1.0";
constexpr size_t kVersion1RestLimit = 199;

bool TagIs(const char* tag, const char* name) { return tag && std::strcmp(tag, name) == 0; }

// Truncates toward zero and clamps to the int32_t range, so 2.9 gives 2, -2.9 gives -2 and 1e12
// gives the int32_t maximum.
int32_t SaturatedInteger(double value) {
  constexpr double low = std::numeric_limits<int32_t>::min(), high = std::numeric_limits<int32_t>::max();
  return int32_t(std::clamp(std::trunc(value), low, high));
}

// A position of 0..100 from a share of a range; empty ranges give 0.
int ScaledPosition(double fromLow, double span) {
  // The negated test also sends a NaN span to 0, not only zero and negative ones.
  if (!(span > 0)) return 0;
  // Example: 25 above the low end of a range 200 wide gives 12.5, truncated to 12; values outside
  // the range clamp to 0 or 100.
  return int(std::clamp(std::trunc(fromLow * kScaledPositions / span), 0.0, double(kScaledPositions)));
}

// The ruler step: 1 for spans up to 50 positions, else the power of ten
// that brings them to 50 ticks or fewer.
int RulerStep(long long span) {
  if (span <= kRulerTicks) return 1;
  // Example: span 600 gives 60 ticks at step 10, too many, so step 100 gives 6; span 100 stops at
  // step 10.
  long long step = 10;
  while (span / step > kRulerTicks) step *= 10;
  return int(step);
}

VElem* Build(VElemList& list, std::istream& line, std::istream&, int&, const std::string&, const char* tag) {
  // Only version 1 ElemSL lines lack the range; every other line, of any tag, is read as it
  // stands.
  if (!(TagIs(tag, "ElemSL") && gReadinVersion == 1)) return new VElemSLI(&list, line, tag);
  // The rest of the line, read with kVersion1RestLimit as its limit, gets the range appended, so
  // ReadRange finds its two numbers after the fields the line does hold.
  std::istringstream extended(ReadRestOfLine(line, kVersion1RestLimit) + kVersion1Range);
  return ReadThroughCopy(extended, line, new VElemSLI(&list, extended, tag));
}

// All four tags go through Build; the constructor tells them apart by the tag.
const bool kRegistered[] = {RegisterElementKind("ElemSL", &Build), RegisterElementKind("ElemSLInt", &Build),
                            RegisterElementKind("ElemSlI", &Build), RegisterElementKind("ElemSlF", &Build)};

}  // namespace

// --- the windows ---------------------------------------------------------------

template <class Slider>
VSliderWin<Slider>::VSliderWin(VElemSLI& element, const TRect& r)
    : VElementWindow<Slider>(element, -1, r.left, r.top, r.Width(), r.Height()), mOwner(element) {
  this->Attr.Style = kSliderStyle;
}

template <class Slider>
void VSliderWin<Slider>::SetupWindow() {
  VElementWindow<Slider>::SetupWindow();
  this->EnableWindow(false);  // until the symbol is known
}

// Page Up moves a horizontal slider right, as its values grow.
template <class Slider>
void VSliderWin<Slider>::EvKeyDown(UINT key, UINT repeatCount, UINT flags) {
  if (!this->IsVertical() && key == VK_PRIOR)
    key = VK_NEXT;
  else if (!this->IsVertical() && key == VK_NEXT)
    key = VK_PRIOR;
  Slider::EvKeyDown(key, repeatCount, flags);
}

template <class Slider>
void VSliderWin<Slider>::EvLButtonDblClk(UINT modKeys, const TPoint& point) {
  Slider::EvLButtonDblClk(modKeys, point);
  this->ReleaseCapture();
}

template <class Slider>
void VSliderWin<Slider>::EvScroll(UINT scrollCode, int thumbPosition) {
  Slider::EvScroll(scrollCode, thumbPosition);
  // TakePosition runs after every scroll code, so keys, page moves and drags all send values.
  const bool sent = TakePosition();
  // During a drag an integer slider repaints only when it sent a value; a floating-point one
  // repaints on every track message.
  if (scrollCode == SB_THUMBTRACK && (sent || RepaintsUnchangedDrag())) this->Invalidate(true);
}

template <class Slider>
void VSliderWin<Slider>::RepaintWhileCaptured() {
  if (GetCapture()) this->Invalidate(true);
}

template <class Slider>
void VIntSliderWin<Slider>::ApplyRange() {
  mMinimum = this->mOwner.GetMinInt();
  mMaximum = this->mOwner.GetMaxInt();
  // Example: -50..80 is direct and moves over its own 131 values; 0..1000 is not and moves over
  // positions 0..100.
  mDirect = mMinimum >= -kDirectLimit && mMaximum <= kDirectLimit;
  // Scaled sliders always have a span of 100, which gives a ruler step of 10; direct ones get step
  // 1 up to 50 values.
  const long long span = mDirect ? static_cast<long long>(mMaximum) - mMinimum : kScaledPositions;
  this->SetRange(mDirect ? mMinimum : 0, mDirect ? mMaximum : kScaledPositions);
  const int step = RulerStep(span);
  this->SetRuler(step, step == 1);
  // The thumb is set again because the position of the held value depends on the range just taken.
  this->SetPosition(PositionOf(mValue));
}

template <class Slider>
int VIntSliderWin<Slider>::PositionOf(int32_t value) const {
  const bool vertical = this->IsVertical();
  // Vertical direct sliders mirror the value so the maximum sits at the minimum position: in
  // -10..10 the value 10 goes to -10.
  if (mDirect) return vertical ? mMaximum - value + mMinimum : value;
  const double span = double(mMaximum) - mMinimum;
  // Vertical sliders measure the share from the maximum instead of from the minimum.
  return vertical ? ScaledPosition(double(mMaximum) - value, span) : ScaledPosition(double(value) - mMinimum, span);
}

template <class Slider>
int32_t VIntSliderWin<Slider>::ValueAt(int position) const {
  const bool vertical = this->IsVertical();
  if (mDirect) return vertical ? mMaximum + mMinimum - position : position;
  const long long span = static_cast<long long>(mMaximum) - mMinimum;
  // An empty or inverted range has only one value to give.
  if (span <= 0) return mMinimum;
  // Rounds to the nearest integer: in 0..1000 position 33 gives 330, and in 0..7 position 50 gives
  // 3.5 + 0.5, floored to 4.
  const auto offset = static_cast<long long>(std::floor(double(span) * position / kScaledPositions + 0.5));
  return int32_t(vertical ? mMaximum - offset : mMinimum + offset);
}

template <class Slider>
void VIntSliderWin<Slider>::ShowValue(const VSymbValue& value) {
  // The bounds are ordered first because std::clamp needs its low bound not above its high one,
  // which an inverted range would break.
  mValue = std::clamp(value.GetInteger(), std::min(mMinimum, mMaximum), std::max(mMinimum, mMaximum));
  this->SetPosition(PositionOf(mValue));
  this->RepaintWhileCaptured();
}

template <class Slider>
bool VIntSliderWin<Slider>::TakePosition() {
  const int32_t value = ValueAt(this->GetPosition());
  // Positions that map back to the held value send nothing; in 101..105, for example, a hundred
  // positions share five values.
  if (value == mValue) return false;
  mValue = value;
  this->mOwner.SendValue(VSymbValue(value));
  return true;
}

template <class Slider>
void VFloatSliderWin<Slider>::ApplyRange() {
  mMinimum = this->mOwner.GetMinFl();
  mMaximum = this->mOwner.GetMaxFl();
  // Unlike the integer window, this does not move the thumb; the next ShowValue places it.
  this->SetRange(0, kScaledPositions);
  this->SetRuler(kFloatRulerStep, false);
}

template <class Slider>
double VFloatSliderWin<Slider>::ValueAt(int position) const {
  // Example: in 0..2, position 25 gives 0.5 horizontally and 2 - 0.5 = 1.5 vertically.
  const double share = position * (mMaximum - mMinimum) * 0.01;
  return this->IsVertical() ? mMaximum - share : share + mMinimum;
}

template <class Slider>
void VFloatSliderWin<Slider>::ShowValue(const VSymbValue& value) {
  const double v = value.GetFloat(), span = mMaximum - mMinimum;
  this->SetPosition(this->IsVertical() ? ScaledPosition(mMaximum - v, span) : ScaledPosition(v - mMinimum, span));
  // The held value is the value of the thumb's position, not the symbol's, so TakePosition
  // compares like with like: 0.537 in 0..2 becomes position 26, held as 0.52.
  mValue = ValueAt(this->GetPosition());
  this->RepaintWhileCaptured();
}

// Moves smaller than a thousandth of the range are not sent.
template <class Slider>
bool VFloatSliderWin<Slider>::TakePosition() {
  const double value = ValueAt(this->GetPosition());
  // One position is a hundredth of the range, above the thousandth threshold, so any change of
  // position is sent; with an inverted range the threshold is negative, and only equal values are
  // held back.
  if (value == mValue || std::fabs(value - mValue) < (mMaximum - mMinimum) * kFloatMoveThreshold) return false;
  mValue = value;
  this->mOwner.SendValue(VSymbValue(value));
  return true;
}

// Each template is instantiated here for both orientations, because the header declares its
// members but only this file defines them.
template class VSliderWin<THSlider>;
template class VSliderWin<TVSlider>;
template class VIntSliderWin<THSlider>;
template class VIntSliderWin<TVSlider>;
template class VFloatSliderWin<THSlider>;
template class VFloatSliderWin<TVSlider>;

// --- the element -----------------------------------------------------------------

VElemSLI::VElemSLI(VElemList* list, std::istream& line, const char* tag)
    : VSymbElem(list, line, VSymbValue::kTypeInteger) {
  // ElemSL and ElemSlF store a floating-point range; ElemSLInt and ElemSlI store an integer one.
  const bool floatTag = TagIs(tag, "ElemSL") || TagIs(tag, "ElemSlF");
  ReadRange(line, floatTag);
  mValueType = floatTag ? VSymbValue::kTypeFloat : VSymbValue::kTypeInteger;
  // Only the two newer tags store a value type and an orientation; any value type other than
  // floating-point gives an integer slider, and the older tags stay horizontal through
  // mHorizontal's default.
  if (TagIs(tag, "ElemSlI") || TagIs(tag, "ElemSlF")) {
    int valueType = 0;
    line >> valueType >> mHorizontal;
    mValueType = valueType == VSymbValue::kTypeFloat ? VSymbValue::kTypeFloat : VSymbValue::kTypeInteger;
    if (gReadinVersion >= 10) mNormalColour = ReadColorValue(line);
  }
  if (gReadinVersion >= 18) {
    mAboveMaxColour = ReadColorValue(line);
    mBelowMinColour = ReadColorValue(line);
  }
  mColour = mNormalColour;
  // A stream that failed during reading leaves the element without a window, which every member
  // that uses the window checks for.
  if (line) CreateWindow();
}

VElemSLI::~VElemSLI() { mWindow.reset(); }

// The range as the tag stores it; the other form follows, so a line whose
// value type differs from its tag keeps its range.
void VElemSLI::ReadRange(std::istream& line, bool floatTag) {
  if (floatTag) {
    line >> mMinFl >> mMaxFl;
    // The saturated conversion keeps an out-of-range floating-point bound from overflowing the
    // integer copy.
    mMinInt = SaturatedInteger(mMinFl);
    mMaxInt = SaturatedInteger(mMaxFl);
  } else {
    line >> mMinInt >> mMaxInt;
    mMinFl = mMinInt;
    mMaxFl = mMaxInt;
  }
}

void VElemSLI::CreateWindow() {
  const TRect r = GetRect();
  if (IsFloat())
    mWindow = IsHorizontal() ? std::unique_ptr<VSliderControl>(std::make_unique<VHSlider>(*this, r))
                             : std::make_unique<VVSlider>(*this, r);
  else
    mWindow = IsHorizontal() ? std::unique_ptr<VSliderControl>(std::make_unique<VHSliderInt>(*this, r))
                             : std::make_unique<VVSliderInt>(*this, r);
  mWindow->GetSlider().Create();
  // The range reaches the window right after it is created; OnSymbolValue applies it once more
  // before the first value.
  mWindow->ApplyRange();
}

void VElemSLI::Invalidate(bool erase) {
  if (mWindow) mWindow->GetSlider().Invalidate(erase);
}

void VElemSLI::ShowRangeColour(COLORREF colour) {
  mColour = colour;
  Invalidate(true);
}

void VElemSLI::UpdateAppearance() {
  if (mWindow) mWindow->ApplyRange();
  Invalidate(true);
}

void VElemSLI::ResetDisplay() {
  OnInRange();
  Invalidate(true);
}

// A new connection starts inside its range, in the normal colour.
void VElemSLI::SymbolAttached() {
  VSymbElem::SymbolAttached();
  // The window is enabled only when the symbol is known, so attaching an unknown symbol leaves it
  // disabled.
  if (mWindow) mWindow->GetSlider().EnableWindow(IsSymbolKnown());
}

void VElemSLI::SymbolDetached() {
  if (mWindow) mWindow->GetSlider().EnableWindow(false);
}

// Without a window the value is a default VSymbValue.
VSymbValue VElemSLI::GetValue() const { return mWindow ? mWindow->GetValue() : VSymbValue(); }

void VElemSLI::OnSymbolValue(const VSymbValue& value) {
  // An empty or inverted range is the file's fault: reported, and guarded in
  // the windows' arithmetic.
  const bool rangeHolds = IsFloat() ? mMaxFl > mMinFl : mMaxInt > mMinInt;
  // The check runs on every value, so a bad range is reported each time, and the value is still
  // shown.
  if (!rangeHolds)
    prt::ReportBadData(prt::kElementFailureFormat, IsFloat() ? "MaxFl>MinFl" : "MaxInt>MinInt", kSourceUnit, __LINE__);
  if (mWindow) {
    // The first value after construction applies the range again; later values only move the
    // thumb.
    if (!mRangeApplied) mWindow->ApplyRange();
    mRangeApplied = true;
    mWindow->ShowValue(value);
  }
  VSymbElem::OnSymbolValue(value);
}
