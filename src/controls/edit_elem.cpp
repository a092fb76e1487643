/*
 * Builds edit elements from panel-file lines under five tags, reading the older line forms and the
 * current one, then creates an edit window whose class matches the value type. The constructor
 * reads the format and the look, gives the fonts a size from the field's height when none was
 * stored, and then creates the window. Later calls pass symbol values into the window, swap
 * colours and font as the value leaves or re-enters its range, and enable the field only while its
 * symbol is known; read-only fields ignore the panel's enable requests.
 */
#include "controls/edit_elem.h"

#include <cstring>

#include "model/elem_factory.h"
#include "model/elem_list.h"
#include "model/named_value.h"
#include "model/panel_text.h"
#include "model/read_version.h"
#include "platform/sys/mul_div.h"
#include "support/error_report.h"

namespace {

constexpr const char* kSourceUnit = "veledit";
constexpr DWORD kBaseStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_MULTILINE;
// Before version 10 the font's point size follows the field's height.
constexpr int kOldFontHeightInset = 5;
constexpr int kOldFontScale = 54;

// Every tag but ElemEF and ElemES starts as an integer; an ElemEdit line may still replace the
// type in its format part.
int InitialValueType(const char* tag) {
  if (std::strcmp(tag, "ElemEF") == 0) return VSymbValue::kTypeFloat;
  if (std::strcmp(tag, "ElemES") == 0) return VSymbValue::kTypeString;
  return VSymbValue::kTypeInteger;
}

// A memory DC made compatible with the screen reports the screen's vertical resolution; 96 is used
// when it reports 0 or less.
int ScreenPixelsPerInch() {
  HDC screen = CreateCompatibleDC(nullptr);
  const int perInch = GetDeviceCaps(screen, LOGPIXELSY);
  DeleteDC(screen);
  return perInch > 0 ? perInch : 96;
}

VElem* Build(VElemList& list, std::istream& line, std::istream&, int&, const std::string&, const char* tag) {
  return new VElemEdit(&list, line, tag);
}

// Registration runs during this unit's static initialisation, giving each of the five tags the
// same builder.
const bool kRegistered = [] {
  for (const char* tag : {"ElemEF", "ElemEI", "ElemBEI", "ElemES", "ElemEdit"}) RegisterElementKind(tag, &Build);
  return true;
}();

}  // namespace

VElemEdit::VElemEdit(VElemList* list, std::istream& line, const char* tag)
    : VSymbElem(list, line, InitialValueType(tag)) {
  bool lookRead = false;
  if (std::strcmp(tag, "ElemEdit") == 0) {
    // The look is read only when the line has a ':' format part and the file is version 10 or
    // later; otherwise the fonts are sized from the height below.
    lookRead = ReadFormat(line) && gReadinVersion >= 10;
    if (lookRead) ReadLook(line);
  } else {
    ReadOldForm(line, tag);
  }
  // A line that failed to read leaves the element without a window.
  if (!line) return;
  // A float field with an integer format (0 or 1) shows fixed notation instead.
  if (mValueType == VSymbValue::kTypeFloat && mFormat < VEditFloat::kGeneral) mFormat = VEditFloat::kFixed;
  if (!lookRead) {  // no font stored: one the field's height suits
    // For example, a field 25 pixels high on a 96 pixels-per-inch screen gets MulDiv(20, 54, 96) =
    // 11 points, since 1080 / 96 = 11.25 rounds to 11.
    const int size = MulDiv(mHeight - kOldFontHeightInset, kOldFontScale, ScreenPixelsPerInch());
    for (VElementFont* font : {&mNormalFont, &mAboveMaxFont, &mBelowMinFont}) font->SetPointSize(size);
  }
  CreateWindow();
}

VElemEdit::~VElemEdit() { mWindow.reset(); }

// Only "ElemBEI" lines carry a field of their own: ":" and the base.
void VElemEdit::ReadOldForm(std::istream& line, const char* tag) {
  if (std::strcmp(tag, "ElemEF") == 0) mFormat = VEditFloat::kFixed;
  if (std::strcmp(tag, "ElemBEI") != 0 || !line) return;
  // Without a ':' the stream is cleared, so an old line that ends here keeps mFormat 0, decimal.
  line >> std::ws;
  if (line.peek() == ':') {
    line.get();
    line >> mFormat;
  } else {
    line.clear();  // nothing left is not a fault
  }
}

// ":", the format, the value type and (from version 13) the precision. A
// line without ":" keeps every default; false then.
bool VElemEdit::ReadFormat(std::istream& line) {
  // A stream that has already failed yields no format part.
  if (!line) return false;
  line >> std::ws;
  if (line.peek() != ':') {
    line.clear();
    return false;
  }
  line.get();
  line >> mFormat >> mValueType;
  if (gReadinVersion >= 13) line >> mPrecision;
  return true;
}

// Border, alignment, colours, read-only mode, the fonts and the custom format.
void VElemEdit::ReadLook(std::istream& line) {
  line >> mBorder >> mAlignment;
  mNormalBackColour = ReadColorValue(line);
  mNormalTextColour = ReadColorValue(line);
  line >> mReadOnly;
  mNormalFont.Read(line);
  mAboveMaxFont.SetSameAs(mNormalFont);
  mBelowMinFont.SetSameAs(mNormalFont);
  if (gReadinVersion >= 18) {
    mAboveMaxBackColour = ReadColorValue(line);
    mBelowMinBackColour = ReadColorValue(line);
  }
  if (gReadinVersion >= 19) {
    mAboveMaxTextColour = ReadColorValue(line);
    mBelowMinTextColour = ReadColorValue(line);
    mAboveMaxFont.Read(line);
    mBelowMinFont.Read(line);
  }
  if (!line) return;
  // The rest of the line is the format text between two delimiter characters, e.g. "%.3f" in
  // quotes gives %.3f.
  std::string rest;
  std::getline(line, rest);
  if (line.fail() && rest.empty()) line.clear(std::ios::eofbit);  // no format text at all
  // The text is cut to 11 characters before its outer two are dropped, so at most 9 are kept;
  // under 2 characters gives no format text.
  if (rest.size() > size_t(kMaxFormatText)) rest.resize(size_t(kMaxFormatText));
  mFormatText = rest.size() < 2 ? std::string() : rest.substr(1, rest.size() - 2);
  // The shown colours start at the normal pair, as OnInRange would set them.
  mBackColour = mNormalBackColour;
  mTextColour = mNormalTextColour;
}

DWORD VElemEdit::WindowStyle() const {
  // Alignment 0 leaves the edit's default left alignment; 1 centres, 2 aligns right, and any other
  // value adds no alignment style.
  DWORD style = kBaseStyle;
  if (mBorder) style |= WS_BORDER;
  if (mReadOnly) style |= ES_READONLY;
  if (mAlignment == 1) style |= ES_CENTER;
  if (mAlignment == 2) style |= ES_RIGHT;
  return style;
}

// The window's class follows the value type; an unknown type or an integer
// format other than decimal and hexadecimal is reported and read as decimal
// integers.
void VElemEdit::CreateWindow() {
  const TRect r = GetRect();
  const DWORD style = WindowStyle();
  if (mValueType == VSymbValue::kTypeFloat) {
    mWindow = std::make_unique<VEditFloat>(*this, r, style, mFormat, mPrecision, mFormatText);
  } else if (mValueType == VSymbValue::kTypeString) {
    mWindow = std::make_unique<VEditString>(*this, r, style);
  } else {
    if (mValueType != VSymbValue::kTypeInteger) prt::ReportBadData(prt::kElementFailureFormat, "valueType is integer, float or string", kSourceUnit, __LINE__);
    if (mFormat != VEditBasedInt::kDecimal && mFormat != VEditBasedInt::kHexadecimal)
      prt::ReportBadData(prt::kElementFailureFormat, "base == 0 || base == 1", kSourceUnit, __LINE__);
    // After the report, any format but hexadecimal gives a decimal window.
    const auto base = mFormat == VEditBasedInt::kHexadecimal ? VEditBasedInt::kHexadecimal : VEditBasedInt::kDecimal;
    mWindow = std::make_unique<VEditBasedInt>(*this, r, style, base);
  }
  // Fonts are acquired and set only once the window exists; a failed Create leaves them
  // unacquired.
  if (mWindow->Create()) UpdateAppearance();
}

void VElemEdit::Print(HDC dc, int x, int y) {
  if (mWindow) PrintTWindow(mWindow->GetHandle(), dc, x, y);
}

// The colours are kept even without a window, since GetBackColor and GetForeColor report them; the
// font is set without a redraw, and the Invalidate that follows repaints everything at once.
void VElemEdit::ShowRangeState(COLORREF back, COLORREF text, VElementFont& font) {
  mBackColour = back;
  mTextColour = text;
  if (!mWindow) return;
  mWindow->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
  mWindow->Invalidate(true);
}

void VElemEdit::OnAboveRange() { ShowRangeState(mAboveMaxBackColour, mAboveMaxTextColour, mAboveMaxFont); }
void VElemEdit::OnBelowRange() { ShowRangeState(mBelowMinBackColour, mBelowMinTextColour, mBelowMinFont); }
void VElemEdit::OnInRange() { ShowRangeState(mNormalBackColour, mNormalTextColour, mNormalFont); }

void VElemEdit::UpdateAppearance() {
  // Each call acquires all three fonts afresh (Acquire gives back the old handle first), then
  // shows the one for the current range state with a redraw.
  for (VElementFont* font : {&mNormalFont, &mAboveMaxFont, &mBelowMinFont}) font->Acquire();
  VElementFont& shown =
      mRangeState == kAboveRange ? mAboveMaxFont : mRangeState == kBelowRange ? mBelowMinFont : mNormalFont;
  if (mWindow) mWindow->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(shown.Get()), TRUE);
}

void VElemEdit::Invalidate(bool erase) {
  if (mWindow) mWindow->Invalidate(erase);
}

void VElemEdit::InvalidateArea(const TRect& area, bool erase) {
  if (mWindow) mWindow->InvalidateRect(area, erase);
}

TSize VElemEdit::GetCharSize() const { return CharExtent(mNormalFont.Get()); }

void VElemEdit::SymbolAttached() {
  VSymbElem::SymbolAttached();
  // The field takes input only while its symbol is known.
  if (mWindow) mWindow->EnableWindow(IsSymbolKnown());
}

void VElemEdit::SymbolDetached() {
  if (mWindow) mWindow->EnableWindow(false);
}

// A read-only field only shows: the panel's requests to enable or disable
// controls pass it by.
void VElemEdit::Enable() {
  if (!mReadOnly) SymbolAttached();
}

void VElemEdit::Disable() {
  if (!mReadOnly) SymbolDetached();
}

void VElemEdit::ResetDisplay() {
  OnInRange();
  Invalidate(true);
}

void VElemEdit::AfterRead() {
  if (mWindow) BringWindowToTop(mWindow->GetHandle());
}

// The stored value, not the window text: typed text counts only after a commit. Without a window,
// a default VSymbValue.
VSymbValue VElemEdit::GetValue() const { return mWindow ? mWindow->GetStoredValue() : VSymbValue(); }

void VElemEdit::OnSymbolValue(const VSymbValue& value) {
  // The window stores and shows the value before the base class handles it.
  if (mWindow) mWindow->StoreAndShow(value);
  VSymbElem::OnSymbolValue(value);
}

// Applies only to a description naming this element's symbol; float fields take its value as is,
// integer fields its integer conversion, and string fields ignore it.
void VElemEdit::ApplyNamedValue(const void* symbolDescription) {
  const VNamedValue named = VNamedValue::Read(symbolDescription);
  if (!IsBoundTo(named.name.c_str())) return;
  if (mValueType == VSymbValue::kTypeFloat)
    OnSymbolValue(VSymbValue(named.value));
  else if (mValueType == VSymbValue::kTypeInteger)
    OnSymbolValue(VSymbValue(VSymbValue(named.value).GetInteger()));
}
