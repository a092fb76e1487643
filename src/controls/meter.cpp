/*
 * Shows a numeric symbol as a needle. VElemMeter reads the meter's description from its panel-file
 * line, builds one VMeterWin from it and passes each received value, clamped to the range, to the
 * window. VMeterWin turns the angles and the window size into a centre, radius, needle and tail
 * length, maps each value linearly to an angle and draws the needle in one of eight styles.
 * Changes within the update delta are skipped. After an immediate repaint, later changes are
 * gathered into two pending rectangles and painted on a 16 ms timer until a tick finds nothing
 * pending. The kind is registered with the element factory as "ElemMeter" during static
 * initialisation.
 */
#include "controls/meter.h"

#include <algorithm>
#include <cmath>

#include "controls/panel_settings.h"
#include "model/elem_factory.h"
#include "model/named_value.h"
#include "model/panel_text.h"
#include "model/read_version.h"
#include "support/error_report.h"

namespace {

constexpr const char* kSourceUnit = "VELMETER";
// The meter's own value of pi, and so its angles, are those of the panel
// files' authors' tool.
constexpr double kPi = 3.1416;
constexpr int kNeedleInset = 5;
constexpr int kWideBase = 10;
constexpr int kFivePointHalfWidth = 4;
constexpr double kFivePointTurn = kPi / 18;
constexpr COLORREF kHubColour = RGB(0xC0, 0xC0, 0xC0);
constexpr int kCrossArm = 10;
constexpr DWORD kWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

// Non-finite input gives 0, and the clamp to ±1e9 keeps the conversion to int from overflowing.
int Truncate(double v) { return std::isfinite(v) ? int(std::clamp(v, -1e9, 1e9)) : 0; }

// Adds 90 degrees so that, with Along subtracting cos and sin, 0 degrees points straight up and 90
// points right, for example 0 → pi/2 → (x, y - length).
double Radians(int degrees) { return (double(degrees) + 90.0) * kPi / 180.0; }

// Style 0 and unknown styles get a width of 1, which Bounds treats as no base. For example, a
// needle of 95 in style 1 gets 95 / 4 = 23.
int BaseWidthOf(int style, int needleLength) {
  switch (style) {
    case 1:
    case 2:
    case 5:
    case 6: return needleLength / 4;
    case 3:
    case 4:
    case 7: return kWideBase;
    default: return 1;
  }
}

// Subtracts the cosine and sine so that, with screen y growing downward, angle pi/2 lands above
// `from`.
TPoint Along(const TPoint& from, double angle, double length) {
  return TPoint(Truncate(from.x - std::cos(angle) * length), Truncate(from.y - std::sin(angle) * length));
}

TPoint Plus(const TPoint& a, const TPoint& b) { return TPoint(a.x + b.x, a.y + b.y); }
TPoint Minus(const TPoint& a, const TPoint& b) { return TPoint(a.x - b.x, a.y - b.y); }

TRect Normalised(const TPoint& a, const TPoint& b) {
  return TRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// Pen and brush of one colour for the needle's shapes, chosen for the scope.
class ShapeTools {
 public:
  // Without a brush the stock null brush is selected, so Polygon draws only the outline.
  ShapeTools(HDC dc, COLORREF colour, bool filled)
      : mDc(dc), mPen(CreatePen(PS_SOLID, 1, colour)), mBrush(filled ? CreateSolidBrush(colour) : nullptr) {
    mOldPen = SelectObject(dc, mPen);
    mOldBrush = SelectObject(dc, mBrush ? static_cast<HGDIOBJ>(mBrush) : GetStockObject(NULL_BRUSH));
  }
  // Puts the previous objects back before deleting its own, so neither is deleted while still
  // selected into the DC.
  ~ShapeTools() {
    SelectObject(mDc, mOldPen);
    SelectObject(mDc, mOldBrush);
    DeleteObject(mPen);
    if (mBrush) DeleteObject(mBrush);
  }
  ShapeTools(const ShapeTools&) = delete;
  ShapeTools& operator=(const ShapeTools&) = delete;

 private:
  HDC mDc;
  HPEN mPen;
  HBRUSH mBrush;
  HGDIOBJ mOldPen, mOldBrush;
};

// Only the list and the element's line are used; the other factory arguments are ignored.
VElem* Build(VElemList& list, std::istream& line, std::istream&, int&, const std::string&, const char*) {
  return new VElemMeter(&list, line);
}

const bool kRegistered = RegisterElementKind("ElemMeter", &Build);

}  // namespace

// --- window -------------------------------------------------------------------------

VMeterWin::VMeterWin(VElemMeter& element, const TRect& r, const VMeterWinData& data)
    : VElementWindow<TWindow>(element) {
  // Together with the missing background brush and the erase handler, the transparent style lets
  // the panel beneath show where the needle is not drawn.
  Attr.Style = kWindowStyle;
  Attr.ExStyle = WS_EX_TRANSPARENT;
  Attr.X = r.left, Attr.Y = r.top, Attr.W = r.Width(), Attr.H = r.Height();
  ApplyDescription(data);
  Create();
}

void VMeterWin::GetWindowClass(WNDCLASSA& wc) const {
  TWindow::GetWindowClass(wc);
  wc.hbrBackground = nullptr;
}

void VMeterWin::ApplyDescription(const VMeterWinData& data) {
  mData = data;
  const int width = Attr.W, height = Attr.H;
  // A start of -90 gives theta 0 and an end of 90 gives theta kPi, which is the top-half case
  // below.
  mStartTheta = Radians(data.mStartAngle);
  mEndTheta = Radians(data.mEndAngle);
  // An arc within -90..90 degrees is a top half-dial: full width, centre one
  // radius below the top edge.
  const bool topHalf = mEndTheta <= kPi && mStartTheta >= 0;
  // For example, a 200x120 top-half window gets radius 100, needle 95 and centre (100, 100);
  // otherwise the smaller side sets the radius.
  mRadius = (topHalf ? width : std::min(width, height)) / 2;
  mNeedleLength = mRadius - kNeedleInset;
  mBaseWidth = BaseWidthOf(data.mNeedleStyle, mNeedleLength);
  mCentre = TPoint(width / 2, topHalf ? mRadius : height / 2);
  const int afterPoint = std::max(data.mNeedleAfterPoint, 0);
  // A share p of 100 gives length * p / (100 - p), for example 95 * 20 / 80 = 23. At 100 or more
  // the tail is the full needle length, and negative shares count as 0.
  mTailLength = afterPoint < 100 ? mNeedleLength * afterPoint / (100 - afterPoint) : mNeedleLength;

  // The setting is divided by 10 in integers, so the default of 1 gives 0 steps and a delta of 0,
  // which draws every change. A setting of 20 over 0..100 across 180 degrees gives a delta of 100
  // * 2 / 180 ≈ 1.11.
  const unsigned steps = unsigned(prt::ReadPanelSetting(kUpdateDeltaKey, 1)) / 10;
  const double sweep = double(data.mEndAngle) - double(data.mStartAngle);
  mUpdateDelta = sweep != 0.0 ? std::fabs((data.mMaximum - data.mMinimum) * steps / sweep) : 0.0;
  mUpdateAtOnce = prt::ReadPanelSetting(kUpdateMeterWindowKey, 0) != 0;

  mNeedleColour = data.mNeedleColour;
  // The needle starts at the minimum, matching the element's initial last value.
  mLastDrawn = data.mMinimum;
  mAngle = AngleOf(mLastDrawn);
  const Needle needle = NeedleAt(mAngle);
  mTip = needle.tip;
  mTail = needle.tail;
}

// Equal ends of the range would divide by zero: the needle then rests at the
// start angle.
double VMeterWin::AngleOf(double value) const {
  // The mapping is linear: over 0..100 the value 50 lands halfway between the start and end
  // angles. Callers clamp the value first, so it never extrapolates past the arc.
  const double span = mData.mMaximum - mData.mMinimum;
  if (span == 0.0 || !std::isfinite(span)) return mStartTheta;
  return mStartTheta + (mEndTheta - mStartTheta) * (value - mData.mMinimum) / span;
}

VMeterWin::Needle VMeterWin::NeedleAt(double angle) const {
  // The tail points the opposite way from the tip, half a turn on.
  return Needle{Along(mCentre, angle, mNeedleLength), Along(mCentre, kPi + angle, mTailLength)};
}

TPoint VMeterWin::ArcPoint(double value) const { return Along(mCentre, AngleOf(value), mNeedleLength); }

// The needle's rectangle, its ends pushed apart by half the base; a thin
// needle's short side is widened by half the radius. One more pixel on every
// side, as rectangles leave out their right and bottom edges and a pen's
// pixel there belongs to the needle.
TRect VMeterWin::Bounds(const Needle& needle) const {
  TRect r = Normalised(needle.tip, needle.tail);
  if (mBaseWidth > 1) r.Inflate(mBaseWidth / 2, mBaseWidth / 2);
  if (mData.mNeedleStyle == 0) {
    if (r.Width() <= mRadius / 2) r.Inflate(mRadius / 2, 0);
    if (r.Height() <= mRadius / 2) r.Inflate(0, mRadius / 2);
  }
  return r.Inflate(1, 1);
}

void VMeterWin::DrawValue(double value) {
  // Outside collection, a value within the delta of the last drawn one is dropped without updating
  // mLastDrawn, so slow drift is drawn once it passes the delta in total.
  if (!mCollecting && mLastDrawn - mUpdateDelta <= value && value <= mLastDrawn + mUpdateDelta) return;
  mLastDrawn = value;
  // The old area is taken before the needle moves, so the old needle's pixels are repainted as
  // well.
  const TRect oldArea = Bounds(Needle{mTip, mTail});
  mAngle = AngleOf(value);
  const Needle needle = NeedleAt(mAngle);
  mTip = needle.tip;
  mTail = needle.tail;
  const TRect newArea = Bounds(needle);
  // While collecting, both areas only join the pending unions, which Refresh paints on the next
  // timer tick.
  if (mCollecting) {
    mPendingOld = prtwin::Union(mPendingOld, oldArea);
    mPendingNew = prtwin::Union(mPendingNew, newArea);
    return;
  }
  Damage(oldArea);
  Damage(newArea);
  // Paints at once and then opens a collecting burst, so the changes that follow are batched.
  // Without this setting the invalidated areas wait for normal painting.
  if (mUpdateAtOnce) {
    UpdateWindow();
    StartCollecting();
  }
}

void VMeterWin::Damage(const TRect& area) {
  if (HWindow && !area.IsEmpty()) InvalidateRect(area, false);
}

// A needle repainted at once on every change could paint far more often
// than a screen shows: after one such repaint the next changes are collected
// and repainted together when the timer runs out.
void VMeterWin::StartCollecting() {
  // With no window there is no timer, so collecting stays off and every change invalidates
  // directly.
  if (!HWindow) return;
  mCollecting = true;
  SetTimer(kCollectTimer, kCollectMs);
}

void VMeterWin::Refresh() {
  Damage(mPendingOld);
  Damage(mPendingNew);
  if (HWindow) UpdateWindow();
  // Clearing the pending areas lets the next tick see an idle burst and stop the timer.
  mPendingOld = mPendingNew = TRect();
}

void VMeterWin::EvTimer(UINT_PTR timerId) {
  if (timerId != kCollectTimer) return TWindow::EvTimer(timerId);
  // Once the timer stops, the next change outside the delta is painted immediately again.
  if (mPendingOld.IsEmpty() && mPendingNew.IsEmpty()) {  // the burst is over
    KillTimer(kCollectTimer);
    mCollecting = false;
    return;
  }
  Refresh();
}

// The disabled look differs.
void VMeterWin::EvEnable(bool) { TWindow::Invalidate(false); }

// The erase flag and the update rectangle are ignored: the whole needle is drawn with the window's
// origin at (0, 0).
void VMeterWin::Paint(HDC dc, bool, const TRect&) { DrawNeedle(dc, TPoint()); }

void VMeterWin::DrawNeedle(HDC dc, const TPoint& origin) const {
  DrawShape(dc, origin, mAngle);
  if (HWindow && !IsWindowEnabled()) DrawDisabledLook(dc, origin);
}

// Styles: 0 a line from the centre to the tip; 1 and 3 a filled triangle
// from the tip to the base across the tail, 2 and 4 its outline; 5 a filled
// five-point needle, 6 its outline; 7 as 3 with a grey hub.
void VMeterWin::DrawShape(HDC dc, const TPoint& origin, double angle) const {
  const Needle needle = NeedleAt(angle);
  const TPoint tip = Plus(needle.tip, origin), tail = Plus(needle.tail, origin), centre = Plus(mCentre, origin);
  const int style = mData.mNeedleStyle;
  // Styles 2, 4 and 6 get no brush and draw outlines only.
  const bool filled = style == 1 || style == 3 || style == 5 || style == 7;
  ShapeTools tools(dc, mNeedleColour, filled);
  // `across` is perpendicular to the needle, and `h` is the half-base offset that spreads the
  // triangle's base at the tail.
  const double across = angle - kPi / 2;
  const TPoint h(Truncate(std::cos(across) * (mBaseWidth / 2)), Truncate(std::sin(across) * (mBaseWidth / 2)));
  if (style == 5 || style == 6) {
    const TPoint q(Truncate(std::cos(across) * kFivePointHalfWidth), Truncate(std::sin(across) * kFivePointHalfWidth));
    // Divides before doubling, so a needle of 95 gives 2 * 31 = 62.
    const double reach = 2 * (mNeedleLength / 3);
    // The five points are: the tail moved 4 to one side, a shoulder at `reach` turned by
    // kFivePointTurn, the tip, the mirrored shoulder, and the tail moved 4 to the other side.
    const TPoint shape[] = {Plus(tail, q), Along(tail, angle + kFivePointTurn, reach), tip,
                            Along(tail, angle - kFivePointTurn, reach), Minus(tail, q)};
    Polygon(dc, shape, 5);
  } else if (style >= 1 && style <= 7) {
    const TPoint shape[] = {tip, Plus(tail, h), Minus(tail, h)};
    Polygon(dc, shape, 3);
  } else {
    MoveToEx(dc, centre.x, centre.y, nullptr);
    LineTo(dc, tip.x, tip.y);
  }
  if (style == 7) {
    // The hub's tools live only inside this block, so they restore the needle's pen and brush
    // before the outer tools restore the DC's own.
    ShapeTools hub(dc, kHubColour, true);
    const int r = mNeedleLength / 8;
    Ellipse(dc, centre.x - r, centre.y - r, centre.x + r, centre.y + r);
  }
}

// Inverted marks over the needle: a cross at the centre (solid) and lines to
// the arc at both ends of the range (solid) and at its quarters (dotted).
void VMeterWin::DrawDisabledLook(HDC dc, const TPoint& origin) const {
  // R2_NOT inverts whatever lies under the pen whatever the pen's colour, so the marks show on any
  // dial.
  const int oldMode = SetROP2(dc, R2_NOT);
  HPEN solid = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HPEN dotted = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  const HGDIOBJ oldPen = SelectObject(dc, solid);
  const TPoint c = Plus(mCentre, origin);
  MoveToEx(dc, c.x - kCrossArm, c.y, nullptr);
  LineTo(dc, c.x + kCrossArm, c.y);
  MoveToEx(dc, c.x, c.y - kCrossArm, nullptr);
  LineTo(dc, c.x, c.y + kCrossArm);
  const double span = mData.mMaximum - mData.mMinimum;
  const struct {
    double fraction;
    HPEN pen;
  } marks[] = {{0.0, solid}, {1.0, solid}, {0.5, dotted}, {0.25, dotted}, {0.75, dotted}};
  for (const auto& mark : marks) {
    // With equal range ends every mark falls at the start angle.
    const TPoint end = Plus(ArcPoint(mData.mMinimum + span * mark.fraction), origin);
    SelectObject(dc, mark.pen);
    MoveToEx(dc, c.x, c.y, nullptr);
    LineTo(dc, end.x, end.y);
  }
  // The previous pen goes back before the two pens are deleted.
  SelectObject(dc, oldPen);
  DeleteObject(solid);
  DeleteObject(dotted);
  SetROP2(dc, oldMode);
}

// --- element ------------------------------------------------------------------------

VElemMeter::VElemMeter(VElemList* list, std::istream& line) : VSymbElem(list, line, VSymbValue::kTypeInteger) {
  // If the line cannot be read, no window is made; every other method checks mWindow for this
  // case.
  Read(line);
  if (!line) return;
  // A share above 100 is reported and capped at 100, the largest value the tail rule takes.
  if (mData.mNeedleAfterPoint > 100) {
    prt::ReportBadData(prt::kElementFailureFormat, "meterWinData.mNeedleAfterPoint <= 100", kSourceUnit, __LINE__);
    mData.mNeedleAfterPoint = 100;
  }
  mLastValue = mData.mMinimum;
  mWindow = std::make_unique<VMeterWin>(*this, GetRect(), mData);
}

VElemMeter::~VElemMeter() { mWindow.reset(); }

void VElemMeter::Read(std::istream& line) {
  // Reads in this order: value type, start and end angles, minimum, maximum, needle style, an
  // ignored integer, red, green, blue, after-point share and flag. Files of version 18 or later
  // add the above-range and below-range colours; older ones keep the defaults.
  line >> std::ws >> mValueType >> mData.mStartAngle >> mData.mEndAngle >> mData.mMinimum >> mData.mMaximum;
  int ignored = 0;
  line >> std::ws >> mData.mNeedleStyle >> ignored;
  int red = 0, green = 0, blue = 0;
  line >> red >> green >> blue;
  // Each component keeps only its low byte, so 300 becomes 44.
  mData.mNeedleColour = RGB(red & 0xFF, green & 0xFF, blue & 0xFF);
  line >> mData.mNeedleAfterPoint >> mData.mFlag;
  if (gReadinVersion >= 18) {
    mAboveMaxColour = ReadColorValue(line);
    mBelowMinColour = ReadColorValue(line);
  }
}

void VElemMeter::Repaint() {
  if (!mWindow) return;
  mWindow->Invalidate(true);
  mWindow->UpdateWindow();
}

void VElemMeter::Print(HDC dc, int x, int y) {
  if (mWindow) mWindow->DrawNeedle(dc, TPoint(x, y));
}

void VElemMeter::OnAboveRange() {
  if (mWindow) mWindow->SetNeedleColour(mAboveMaxColour);
}

void VElemMeter::OnBelowRange() {
  if (mWindow) mWindow->SetNeedleColour(mBelowMinColour);
}

void VElemMeter::OnInRange() {
  if (mWindow) mWindow->SetNeedleColour(mData.mNeedleColour);
}

void VElemMeter::Invalidate(bool erase) {
  if (mWindow) mWindow->Invalidate(erase);
}

void VElemMeter::InvalidateArea(const TRect& area, bool erase) {
  if (mWindow) mWindow->InvalidateRect(area, erase);
}

void VElemMeter::SymbolAttached() {
  VSymbElem::SymbolAttached();
  // The window is enabled only when the symbol is known; EvEnable then repaints to add or drop the
  // disabled marks.
  if (mWindow) mWindow->EnableWindow(IsSymbolKnown());
}

void VElemMeter::SymbolDetached() {
  if (mWindow) mWindow->EnableWindow(false);
}

void VElemMeter::AfterRead() {
  if (mWindow) BringWindowToTop(mWindow->GetHandle());
}

void VElemMeter::UpdateNow() {
  if (mWindow) mWindow->UpdateWindow();
}

int VElemMeter::GetIntValue() const { return VSymbValue(mLastValue).GetInteger(); }

VSymbValue VElemMeter::GetValue() const {
  if (mValueType == VSymbValue::kTypeFloat) return VSymbValue(mLastValue);
  if (mValueType == VSymbValue::kTypeInteger) return VSymbValue(GetIntValue());
  // A value type other than float or integer gives an empty value.
  return VSymbValue();
}

bool VElemMeter::ClampToRange(double& value) const {
  // NaN cannot be drawn and is skipped. Infinities and other values outside the range move to the
  // nearer end.
  if (std::isnan(value)) return false;
  if (value < mData.mMinimum)
    value = mData.mMinimum;
  else if (value > mData.mMaximum)
    value = mData.mMaximum;
  return true;
}

// An integer meter compares and draws whole numbers.
void VElemMeter::OnSymbolValue(const VSymbValue& value) {
  // An integer meter takes the value through GetInteger and compares it with the stored value as
  // an integer, so a float meter's fractional changes count but an integer meter's do not.
  const bool integer = mValueType == VSymbValue::kTypeInteger;
  if (integer || mValueType == VSymbValue::kTypeFloat) {
    const double received = integer ? double(value.GetInteger()) : value.GetFloat();
    const bool unchanged = integer ? int(received) == GetIntValue() : received == mLastValue;
    double drawn = received;
    // An unchanged value is not redrawn. The stored value is the one received, not the clamped
    // one, so GetValue reports what was sent.
    if (!unchanged && ClampToRange(drawn) && mWindow) mWindow->DrawValue(drawn);
    mLastValue = received;
  }
  VSymbElem::OnSymbolValue(value);
}

void VElemMeter::ApplyNamedValue(const void* symbolDescription) {
  const VNamedValue named = VNamedValue::Read(symbolDescription);
  // Descriptions for other symbols are ignored. A non-float meter rounds through an integer value
  // first, and SymbolAttached then sets the enabled state.
  if (!IsBoundTo(named.name.c_str())) return;
  if (mValueType == VSymbValue::kTypeFloat)
    OnSymbolValue(VSymbValue(named.value));
  else
    OnSymbolValue(VSymbValue(VSymbValue(named.value).GetInteger()));
  SymbolAttached();
}

void VElemMeter::Refresh() {
  if (mWindow) mWindow->Refresh();
}
