/*
 * Implements the bar gauge control on top of the base control's window, drawing, event and
 * persistence plumbing. Property setters pass through `Set`, which calls `Changed` only on a real
 * change, so the state turns dirty and the window repaints. `Paint` turns the value into a filled
 * share of the inset bar and writes the value over it, and `OnMouse` runs the same geometry
 * backwards to turn a pointer position into a value and fire the change event. `SaveState` and
 * `LoadState` write and read one fixed sequence of fields, so the two must keep the same order.
 * The alarm flag only affects drawing and is not saved.
 */
#include "bar_gauge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "state_stream.h"

namespace sample {

namespace {

// Mark and version given to both `StateWriter` and `StateReader`, so a stream only loads when they
// match.
constexpr char kStateMark[5] = "PRTG";
constexpr uint16_t kStateVersion = 1;
// Upper bound on the state size that `LoadState` lets the reader accept.
constexpr size_t kMaxStateBytes = 4096;
// Longest face name `LoadState` reads back.
constexpr size_t kMaxFaceName = 31;
// Gap in pixels between the frame and the bar; `Paint` and `OnMouse` both use it, so a click lands
// where the bar is drawn.
constexpr int kInset = 2;

prtwin::ComPtr<IFont> DefaultFont() {
  // `cySize` is a CY, scaled by 10000, so 90000 is a size of 9 and 400 is the normal weight.
  FONTDESC description{sizeof(FONTDESC), const_cast<OLECHAR*>(u"Arial"), {.int64 = 90000}, 400, 0, FALSE, FALSE,
                       FALSE};
  prtwin::ComPtr<IFont> font;
  // If creation fails the pointer stays null, and every user of `mFont` checks for that.
  OleCreateFontIndirect(&description, IID_IFont, font.ReceiveVoid());
  return font;
}

// A new brush is made and freed on each fill, so no GDI object outlives the call.
void FillWith(HDC dc, const RECT& area, OLE_COLOR color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &area, brush);
  DeleteObject(brush);
}

}  // namespace

BarGauge::BarGauge() : DispatchingControl(CLSID_BarGauge, DIID_BarGaugeEvents, kWindowClass) { InitState(); }

// Resets every property, the alarm included; the base class's `InitNew` calls it for a fresh
// control.
void BarGauge::InitState() {
  mValue = 0;
  mMinimum = 0;
  mMaximum = 100;
  mAlarm = false;
  mBarColor = kDefaultBarColor;
  mAlarmColor = kDefaultAlarmColor;
  mFont = DefaultFont();
}

template <class T>
HRESULT BarGauge::Set(T& field, T value) {
  // An equal value returns early, so setting the same value again neither dirties the state nor
  // repaints.
  if (field != value) {
    field = value;
    Changed();
  }
  return S_OK;
}

HRESULT BarGauge::get_Value(double* value) {
  if (value == nullptr) return E_POINTER;
  *value = mValue;
  return S_OK;
}

// Only NaN and infinities are refused; a value outside the range is stored, and `Fraction` clamps
// it when drawing.
HRESULT BarGauge::put_Value(double value) { return std::isfinite(value) ? Set(mValue, value) : E_INVALIDARG; }

HRESULT BarGauge::get_Minimum(double* value) {
  if (value == nullptr) return E_POINTER;
  *value = mMinimum;
  return S_OK;
}

// A minimum above the maximum is accepted; `Fraction` then gives 0 and the bar stays empty.
HRESULT BarGauge::put_Minimum(double value) { return std::isfinite(value) ? Set(mMinimum, value) : E_INVALIDARG; }

HRESULT BarGauge::get_Maximum(double* value) {
  if (value == nullptr) return E_POINTER;
  *value = mMaximum;
  return S_OK;
}

HRESULT BarGauge::put_Maximum(double value) { return std::isfinite(value) ? Set(mMaximum, value) : E_INVALIDARG; }

HRESULT BarGauge::SetAlarm(VARIANT_BOOL on) {
  const bool alarm = on != VARIANT_FALSE;
  if (alarm != mAlarm) {
    mAlarm = alarm;
    // Repaints without calling `Changed`, so toggling the alarm never makes the control dirty.
    if (Window()) InvalidateRect(Window(), nullptr, TRUE);  // a display state, not saved
  }
  return S_OK;
}

HRESULT BarGauge::get_Alarm(VARIANT_BOOL* on) {
  if (on == nullptr) return E_POINTER;
  *on = mAlarm ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT BarGauge::get_BarColor(OLE_COLOR* color) {
  if (color == nullptr) return E_POINTER;
  *color = mBarColor;
  return S_OK;
}

HRESULT BarGauge::put_BarColor(OLE_COLOR color) { return Set(mBarColor, color); }

HRESULT BarGauge::get_AlarmColor(OLE_COLOR* color) {
  if (color == nullptr) return E_POINTER;
  *color = mAlarmColor;
  return S_OK;
}

HRESULT BarGauge::put_AlarmColor(OLE_COLOR color) { return Set(mAlarmColor, color); }

HRESULT BarGauge::get_Font(IFontDisp** font) {
  if (font == nullptr) return E_POINTER;
  *font = nullptr;
  return mFont ? mFont->QueryInterface(IID_IFontDisp, reinterpret_cast<void**>(font)) : E_FAIL;
}

HRESULT BarGauge::putref_Font(IFontDisp* font) {
  if (font == nullptr) return E_INVALIDARG;
  // The gauge keeps a font of its own, so the caller's later changes stay the caller's.
  prtwin::ComPtr<IFont> given;
  prtwin::ComPtr<IFont> copy;
  // The clone, not the caller's font, is stored; any failure in the query or the clone leaves the
  // current font in place.
  if (FAILED(font->QueryInterface(IID_IFont, given.ReceiveVoid())) || FAILED(given->Clone(copy.Receive())))
    return E_INVALIDARG;
  mFont = copy;
  Changed();
  return S_OK;
}

double BarGauge::Fraction() const {
  // Written as a negated `>` so that an equal minimum and maximum also give 0 instead of dividing
  // by zero.
  if (!(mMaximum > mMinimum)) return 0;
  // E.g. minimum 0, maximum 100, value 25 gives 0.25; value 130 gives 1.3, clamped to 1.
  return std::clamp((mValue - mMinimum) / (mMaximum - mMinimum), 0.0, 1.0);
}

void BarGauge::Paint(HDC dc, const RECT& bounds) {
  FillWith(dc, bounds, kFaceColor);
  HBRUSH frame = CreateSolidBrush(kFrameColor);
  FrameRect(dc, &bounds, frame);
  DeleteObject(frame);

  RECT bar{bounds.left + kInset, bounds.top + kInset, bounds.right - kInset, bounds.bottom - kInset};
  // The bar runs along its longer side; a square bar counts as horizontal.
  const bool vertical = bar.bottom - bar.top > bar.right - bar.left;
  const int length = vertical ? bar.bottom - bar.top : bar.right - bar.left;
  // E.g. bounds 104 by 24 leave a 100 by 20 bar, and a fraction of 0.25 fills lround(25.0) = 25
  // pixels.
  const int filled = static_cast<int>(std::lround(Fraction() * length));
  if (vertical) {
    // A vertical bar fills from the bottom up.
    bar.top = bar.bottom - filled;
  } else {
    bar.right = bar.left + filled;
  }
  // An empty bar skips the fill, so only the face colour shows.
  if (filled > 0) FillWith(dc, bar, mAlarm ? mAlarmColor : mBarColor);

  char text[32];
  // `%g` keeps the text short; `snprintf` truncates anything past 31 characters.
  std::snprintf(text, sizeof text, "%g", mValue);
  HFONT font = nullptr;
  // The gauge's font is selected only when its handle can be had, and the previous font is
  // restored afterwards.
  HGDIOBJ previous = mFont && SUCCEEDED(mFont->get_hFont(&font)) ? SelectObject(dc, font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kFrameColor);
  RECT area = bounds;
  DrawTextA(dc, text, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (previous) SelectObject(dc, previous);
}

void BarGauge::OnMouse(UINT message, POINT point) {
  // The button-up message is ignored; pressing and dragging are what set the value.
  if (message == WM_LBUTTONUP || Window() == nullptr) return;
  RECT client{};
  GetClientRect(Window(), &client);
  const bool vertical = client.bottom - client.top > client.right - client.left;
  // At least 1, so a window no wider or taller than the insets still divides safely.
  const double length = std::max<LONG>(1, vertical ? client.bottom - 2 * kInset : client.right - 2 * kInset);
  // Vertical positions count upward from the bar's bottom edge. E.g. a client 104 wide gives
  // length 100, and x = 52 gives along = 50.
  const double along = vertical ? client.bottom - kInset - point.y : point.x - kInset;
  // Continuing the example: 50 / 100 = 0.5, so with range 0 to 100 the value becomes 50; points
  // beyond either end clamp to the limits.
  const double value = mMinimum + std::clamp(along / length, 0.0, 1.0) * (mMaximum - mMinimum);
  // No setter call and no event when the pointer maps to the current value.
  if (value == mValue) return;
  // Passes through `Set`, so the new value dirties the state and repaints.
  put_Value(value);
  VARIANT argument;
  VariantInit(&argument);
  argument.vt = VT_R8;
  argument.dblVal = value;
  // The change event gets the new value as its one double argument.
  Fire(kGaugeChange, {argument});
}

HRESULT BarGauge::SaveState(IStream& stream) const {
  StateWriter writer(kStateMark, kStateVersion);
  writer.PutDouble(mValue);
  writer.PutDouble(mMinimum);
  writer.PutDouble(mMaximum);
  // Field order and widths here must match the reads in `LoadState` one for one.
  writer.Put(mBarColor, 4);
  writer.Put(mAlarmColor, 4);
  BSTR name = nullptr;
  CY size{};
  SHORT weight = 0;
  SHORT charset = 0;
  BOOL italic = FALSE, underline = FALSE, strike = FALSE;
  // Without a font the zeroed defaults above are written, and the stream keeps the same layout.
  if (mFont) {
    mFont->get_Name(&name);
    mFont->get_Size(&size);
    mFont->get_Weight(&weight);
    mFont->get_Charset(&charset);
    mFont->get_Italic(&italic);
    mFont->get_Underline(&underline);
    mFont->get_Strikethrough(&strike);
  }
  writer.PutText(prtwin::OleView(name));
  SysFreeString(name);
  writer.Put(static_cast<uint64_t>(size.int64), 8);
  writer.Put(static_cast<uint16_t>(weight), 2);
  writer.Put(static_cast<uint16_t>(charset), 2);
  // Style flags packed into one byte: bit 1 italic, bit 2 underline, bit 4 strikethrough.
  writer.Put((italic ? 1 : 0) | (underline ? 2 : 0) | (strike ? 4 : 0), 1);
  return writer.WriteTo(stream);
}

HRESULT BarGauge::LoadState(IStream& stream) {
  // The reader checks the mark and version and caps the stream at `kMaxStateBytes`.
  StateReader reader(stream, kStateMark, kStateVersion, kMaxStateBytes);
  const double value = reader.GetDouble();
  const double minimum = reader.GetDouble();
  const double maximum = reader.GetDouble();
  const auto barColor = static_cast<OLE_COLOR>(reader.Get(4));
  const auto alarmColor = static_cast<OLE_COLOR>(reader.Get(4));
  const std::u16string face = reader.GetText(kMaxFaceName);
  FONTDESC description{sizeof(FONTDESC), const_cast<OLECHAR*>(face.c_str()), {}, 0, 0, FALSE, FALSE, FALSE};
  // Reads follow the order `SaveState` wrote them in.
  description.cySize.int64 = static_cast<LONGLONG>(reader.Get(8));
  description.sWeight = static_cast<SHORT>(reader.Get(2));
  description.sCharset = static_cast<SHORT>(reader.Get(2));
  const uint64_t styles = reader.Get(1);
  description.fItalic = (styles & 1) != 0;
  description.fUnderline = (styles & 2) != 0;
  description.fStrikethrough = (styles & 4) != 0;
  // Failure is checked once, after every field has been read; non-finite numbers are refused just
  // as the setters refuse them.
  if (reader.Failed() || !std::isfinite(value) || !std::isfinite(minimum) || !std::isfinite(maximum)) return E_FAIL;
  prtwin::ComPtr<IFont> font;
  // The font is built before anything is assigned, so a bad description fails the load.
  const HRESULT hr = OleCreateFontIndirect(&description, IID_IFont, font.ReceiveVoid());
  if (FAILED(hr)) return hr;
  // The fields change only once every check has passed, so a failed load leaves the gauge as it
  // was; `Load` in the base class repaints afterwards.
  mValue = value;
  mMinimum = minimum;
  mMaximum = maximum;
  mBarColor = barColor;
  mAlarmColor = alarmColor;
  mFont = font;
  return S_OK;
}

}  // namespace sample
