/*
 * Implements the OLE standard font object, an IFont and IFontDisp whose properties live in a
 * FontState: name, size in currency units, weight, charset and style flags. Realized builds the
 * platform font lazily and caches it in mFont. Every property change, and SetRatio, goes through
 * Invalidate, which drops the cache unless AddRefHfont holds it, so a handle the caller holds
 * outlives later changes until ReleaseHfont. Dispatch names resolve through the stdole type
 * library, while Invoke reads and writes by dispatch id through GetProperty and PutProperty.
 * OleCreateFontIndirect builds the object from a FONTDESC.
 */
#include "prtwin/com/ole_font.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "prtwin/com/com_object.h"
#include "prtwin/com/com_ptr.h"
#include "prtwin/com/text_conversion.h"
#include "prtwin/com/type_info.h"
#include "prtwin/wingdi.h"

namespace {

using prtwin::ComObject;
using prtwin::ComPtr;

// CY is fixed point with four decimal places, so one point is 10000 units.
constexpr LONGLONG kUnitsPerPoint = 10000;
// 96 screen pixels per inch and 2540 HIMETRIC units (hundredths of a millimetre) per inch, each
// over 72 points per inch.
constexpr double kPixelsPerPoint = 96.0 / 72.0;
constexpr double kHimetricPerPoint = 2540.0 / 72.0;
constexpr SHORT kBoldWeight = 700;
constexpr SHORT kNormalWeight = 400;

// Lets the defaulted FontState comparison below compare sizes.
bool operator==(const CY& a, const CY& b) { return a.int64 == b.int64; }

struct FontState {
  // These defaults are what OleCreateFontIndirect keeps when given no FONTDESC.
  std::u16string name = u"MS Sans Serif";
  CY size{.int64 = 8 * kUnitsPerPoint};
  SHORT weight = kNormalWeight;
  SHORT charset = 0;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;

  bool operator==(const FontState&) const = default;
};

class OleFont final : public ComObject<IFont, IFontDisp> {
 public:
  explicit OleFont(FontState state) : mState(std::move(state)) {}

  // IFont
  HRESULT get_Name(BSTR* name) override {
    if (name == nullptr) return E_POINTER;
    *name = prtwin::BstrFromOle(mState.name);
    return *name ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT put_Name(BSTR name) override {
    if (name == nullptr) return E_INVALIDARG;
    return Change(mState.name, std::u16string(prtwin::OleView(name)));
  }
  HRESULT get_Size(CY* size) override { return Get(size, mState.size); }
  // Zero is accepted; only negative sizes are refused.
  HRESULT put_Size(CY size) override { return size.int64 < 0 ? E_INVALIDARG : Change(mState.size, size); }
  // Bold reads true from weight 600 up, while put_Bold writes 700 or 400, so a weight of 600 set
  // directly reads as bold.
  HRESULT get_Bold(BOOL* bold) override { return Get(bold, BOOL(mState.weight >= 600)); }
  HRESULT put_Bold(BOOL bold) override { return Change(mState.weight, bold ? kBoldWeight : kNormalWeight); }
  HRESULT get_Italic(BOOL* italic) override { return Get(italic, BOOL(mState.italic)); }
  HRESULT put_Italic(BOOL italic) override { return Change(mState.italic, italic != FALSE); }
  HRESULT get_Underline(BOOL* underline) override { return Get(underline, BOOL(mState.underline)); }
  HRESULT put_Underline(BOOL underline) override { return Change(mState.underline, underline != FALSE); }
  HRESULT get_Strikethrough(BOOL* strike) override { return Get(strike, BOOL(mState.strikethrough)); }
  HRESULT put_Strikethrough(BOOL strike) override { return Change(mState.strikethrough, strike != FALSE); }
  HRESULT get_Weight(SHORT* weight) override { return Get(weight, mState.weight); }
  HRESULT put_Weight(SHORT weight) override { return Change(mState.weight, weight); }
  HRESULT get_Charset(SHORT* charset) override { return Get(charset, mState.charset); }
  HRESULT put_Charset(SHORT charset) override { return Change(mState.charset, charset); }
  HRESULT get_hFont(HFONT* font) override {
    if (font == nullptr) return E_POINTER;
    *font = Realized();
    return *font ? S_OK : E_FAIL;
  }
  HRESULT Clone(IFont** clone) override {
    if (clone == nullptr) return E_POINTER;
    // The copy gets the state and the ratio but no platform font or holds, and realises its own on
    // demand.
    auto* copy = new OleFont(mState);
    copy->mLogicalHeight = mLogicalHeight;
    copy->mHimetricHeight = mHimetricHeight;
    *clone = copy;
    return S_OK;
  }
  HRESULT IsEqual(IFont* other) override {
    if (other == nullptr) return E_POINTER;
    FontState theirs;
    BSTR name = nullptr;
    BOOL italic = FALSE, underline = FALSE, strike = FALSE;
    // Reads the other font through its interface, so any IFont can be compared; the name is freed
    // on both paths.
    if (FAILED(other->get_Name(&name)) || FAILED(other->get_Size(&theirs.size)) ||
        FAILED(other->get_Weight(&theirs.weight)) || FAILED(other->get_Charset(&theirs.charset)) ||
        FAILED(other->get_Italic(&italic)) || FAILED(other->get_Underline(&underline)) ||
        FAILED(other->get_Strikethrough(&strike))) {
      SysFreeString(name);
      return E_FAIL;
    }
    theirs.name = prtwin::OleView(name);
    SysFreeString(name);
    // BOOL values become bool, so any non-zero flag equals true. Weight is compared exactly, so
    // 600 and 700 differ though both read bold, and the ratio is not compared.
    theirs.italic = italic, theirs.underline = underline, theirs.strikethrough = strike;
    return theirs == mState ? S_OK : S_FALSE;
  }
  HRESULT SetRatio(LONG logicalHeight, LONG himetricHeight) override {
    // Both heights scale the pixel height and one divides it, so zero is refused.
    if (logicalHeight == 0 || himetricHeight == 0) return E_INVALIDARG;
    mLogicalHeight = logicalHeight;
    mHimetricHeight = himetricHeight;
    Invalidate();
    return S_OK;
  }
  HRESULT QueryTextMetrics(TEXTMETRICOLE* metrics) override;
  // A held platform font outlives property changes until it is released.
  HRESULT AddRefHfont(HFONT font) override {
    // Only the current platform font or one already held can be held, and holds are counted per
    // handle.
    if (font == nullptr || (font != mFont && !mHolds.contains(font))) return S_FALSE;
    ++mHolds[font];
    return S_OK;
  }
  HRESULT ReleaseHfont(HFONT font) override {
    const auto held = mHolds.find(font);
    if (held == mHolds.end()) return S_FALSE;
    // On the last release the handle is deleted unless it is still the current font, which
    // Invalidate or the destructor deletes later.
    if (--held->second == 0) {
      mHolds.erase(held);
      if (font != mFont) DeleteObject(font);
    }
    return S_OK;
  }
  HRESULT SetHdc(HDC) override { return S_OK; }

  // IDispatch
  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = 1;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT index, LCID, ITypeInfo** typeInfo) override;
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
  HRESULT Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                 UINT* argumentError) override;

 private:
  ~OleFont() override {
    Invalidate();
    // Invalidate has already deleted an unheld current font; every held one, a held current font
    // included, is deleted here, so no handle is deleted twice.
    for (const auto& [font, count] : mHolds) DeleteObject(font);
  }

  template <class T, class U>
  static HRESULT Get(T* out, const U& value) {
    if (out == nullptr) return E_POINTER;
    *out = static_cast<T>(value);
    return S_OK;
  }
  template <class T, class U>
  HRESULT Change(T& field, U&& value) {
    // Every put invalidates, even when the value is unchanged, so the next get_hFont builds a new
    // font.
    field = std::forward<U>(value);
    Invalidate();
    return S_OK;
  }
  void Invalidate() {
    // A held current font is left for ReleaseHfont or the destructor to delete.
    if (mFont && !mHolds.contains(mFont)) DeleteObject(mFont);
    mFont = nullptr;
  }
  int PixelHeight() const {
    const double points = static_cast<double>(mState.size.int64) / kUnitsPerPoint;
    // Without a ratio, points become screen pixels: 8 points × 96/72 = 10.67, rounded to 11. With
    // one, points become HIMETRIC units and are scaled by the logical height over the HIMETRIC
    // height.
    if (mHimetricHeight == 0) return static_cast<int>(std::lround(points * kPixelsPerPoint));
    return static_cast<int>(std::lround(points * kHimetricPerPoint * mLogicalHeight / mHimetricHeight));
  }
  HFONT Realized();
  HRESULT GetProperty(DISPID member, VARIANT& result);
  HRESULT PutProperty(DISPID member, const VARIANT& value);

  FontState mState;
  LONG mLogicalHeight = 0;  // 0: the screen's 96 pixels per inch
  LONG mHimetricHeight = 0;
  HFONT mFont = nullptr;
  std::map<HFONT, int> mHolds;  // platform fonts held through AddRefHfont
};

HFONT OleFont::Realized() {
  if (mFont) return mFont;
  LOGFONTA logFont{};
  // A negative height asks the platform for the character height rather than the cell height.
  logFont.lfHeight = -PixelHeight();
  logFont.lfWeight = mState.weight;
  logFont.lfItalic = mState.italic;
  logFont.lfUnderline = mState.underline;
  logFont.lfStrikeOut = mState.strikethrough;
  logFont.lfCharSet = static_cast<BYTE>(mState.charset);
  // Truncating to LF_FACESIZE - 1 leaves the zeroed last byte as the terminator.
  const std::string face = prtwin::AnsiFromOle(mState.name).substr(0, LF_FACESIZE - 1);
  face.copy(logFont.lfFaceName, face.size());
  mFont = CreateFontIndirectA(&logFont);
  return mFont;
}

HRESULT OleFont::QueryTextMetrics(TEXTMETRICOLE* metrics) {
  if (metrics == nullptr) return E_POINTER;
  HFONT font = Realized();
  // A memory device context compatible with the screen is enough to measure the font.
  HDC dc = CreateCompatibleDC(nullptr);
  if (font == nullptr || dc == nullptr) {
    if (dc) DeleteDC(dc);
    return E_FAIL;
  }
  HGDIOBJ previous = SelectObject(dc, font);
  TEXTMETRICA ansi{};
  const BOOL ok = GetTextMetricsA(dc, &ansi);
  // The previous object is selected back before the context is deleted, so the font is not left
  // selected in it.
  SelectObject(dc, previous);
  DeleteDC(dc);
  // The ANSI metrics are then copied into the wide form field by field in declaration order,
  // widening the character fields.
  if (!ok) return E_FAIL;
  *metrics = TEXTMETRICW{ansi.tmHeight, ansi.tmAscent, ansi.tmDescent, ansi.tmInternalLeading,
                         ansi.tmExternalLeading, ansi.tmAveCharWidth, ansi.tmMaxCharWidth, ansi.tmWeight,
                         ansi.tmOverhang, ansi.tmDigitizedAspectX, ansi.tmDigitizedAspectY, ansi.tmFirstChar,
                         ansi.tmLastChar, ansi.tmDefaultChar, ansi.tmBreakChar, ansi.tmItalic, ansi.tmUnderlined,
                         ansi.tmStruckOut, ansi.tmPitchAndFamily, ansi.tmCharSet};
  return S_OK;
}

ComPtr<ITypeInfo> FontTypeInfo() {
  ComPtr<ITypeLib> stdOle;
  ComPtr<ITypeInfo> info;
  // The stdole 2.0 library is looked up on every call; on failure the returned pointer is empty.
  if (SUCCEEDED(LoadRegTypeLib(LIBID_StdOle, 2, 0, 0, stdOle.Receive())))
    stdOle->GetTypeInfoOfGuid(IID_IFontDisp, info.Receive());
  return info;
}

HRESULT OleFont::GetTypeInfo(UINT index, LCID, ITypeInfo** typeInfo) {
  if (typeInfo == nullptr) return E_INVALIDARG;
  *typeInfo = nullptr;
  // There is one type description, so only index 0 exists.
  if (index != 0) return DISP_E_BADINDEX;
  *typeInfo = FontTypeInfo().Detach();
  return *typeInfo ? S_OK : E_FAIL;
}

HRESULT OleFont::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  const ComPtr<ITypeInfo> info = FontTypeInfo();
  return DispGetIDsOfNames(info.Get(), names, count, ids);
}

HRESULT OleFont::GetProperty(DISPID member, VARIANT& result) {
  switch (member) {
    case DISPID_FONT_NAME: result.vt = VT_BSTR; return get_Name(&result.bstrVal);
    case DISPID_FONT_SIZE: result.vt = VT_CY; return get_Size(&result.cyVal);
    // Flags come back as VARIANT_TRUE or 0, the Automation boolean, rather than as BOOL.
    case DISPID_FONT_BOLD: result.vt = VT_BOOL, result.boolVal = mState.weight >= 600 ? VARIANT_TRUE : 0; return S_OK;
    case DISPID_FONT_ITALIC: result.vt = VT_BOOL, result.boolVal = mState.italic ? VARIANT_TRUE : 0; return S_OK;
    case DISPID_FONT_UNDER: result.vt = VT_BOOL, result.boolVal = mState.underline ? VARIANT_TRUE : 0; return S_OK;
    case DISPID_FONT_STRIKE:
      result.vt = VT_BOOL, result.boolVal = mState.strikethrough ? VARIANT_TRUE : 0;
      return S_OK;
    case DISPID_FONT_WEIGHT: result.vt = VT_I2; return get_Weight(&result.iVal);
    case DISPID_FONT_CHARSET: result.vt = VT_I2; return get_Charset(&result.iVal);
    default: return DISP_E_MEMBERNOTFOUND;
  }
}

VARTYPE PropertyType(DISPID member) {
  switch (member) {
    case DISPID_FONT_NAME: return VT_BSTR;
    case DISPID_FONT_SIZE: return VT_CY;
    case DISPID_FONT_WEIGHT:
    case DISPID_FONT_CHARSET: return VT_I2;
    // The four style flags fall through to the default, VT_BOOL.
    default: return VT_BOOL;
  }
}

HRESULT OleFont::PutProperty(DISPID member, const VARIANT& value) {
  VARIANT typed;
  VariantInit(&typed);
  // The argument is first coerced to the property's type, so the text "700" can set the weight; a
  // failed coercion is returned as it is.
  HRESULT hr = VariantChangeType(&typed, &value, 0, PropertyType(member));
  if (FAILED(hr)) return hr;
  switch (member) {
    case DISPID_FONT_NAME: hr = put_Name(typed.bstrVal); break;
    case DISPID_FONT_SIZE: hr = put_Size(typed.cyVal); break;
    case DISPID_FONT_BOLD: hr = put_Bold(typed.boolVal != 0); break;
    case DISPID_FONT_ITALIC: hr = put_Italic(typed.boolVal != 0); break;
    case DISPID_FONT_UNDER: hr = put_Underline(typed.boolVal != 0); break;
    case DISPID_FONT_STRIKE: hr = put_Strikethrough(typed.boolVal != 0); break;
    case DISPID_FONT_WEIGHT: hr = put_Weight(typed.iVal); break;
    case DISPID_FONT_CHARSET: hr = put_Charset(typed.iVal); break;
    default: hr = DISP_E_MEMBERNOTFOUND; break;
  }
  // typed owns any BSTR the coercion made, and put_Name has copied the name by now.
  VariantClear(&typed);
  return hr;
}

HRESULT OleFont::Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                        UINT* argumentError) {
  // Ids outside the font property range, and 1, are refused before any work.
  if (member < DISPID_FONT_NAME || member > DISPID_FONT_CHARSET || member == 1) return DISP_E_MEMBERNOTFOUND;
  // A get is served first when flags ask for both get and put, and it takes no arguments.
  if (flags & DISPATCH_PROPERTYGET) {
    if (params && params->cArgs != 0) return DISP_E_BADPARAMCOUNT;
    VARIANT value;
    VariantInit(&value);
    const HRESULT hr = GetProperty(member, value);
    if (SUCCEEDED(hr) && result) {
      // The value is copied bitwise, so ownership of a name BSTR passes to result and value is not
      // cleared.
      VariantInit(result);
      *result = value;
    } else {
      VariantClear(&value);
    }
    return hr;
  }
  if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
    if (params == nullptr || params->cArgs != 1) return DISP_E_BADPARAMCOUNT;
    // A put takes exactly one argument, and on failure that argument is reported as index 0.
    const HRESULT hr = PutProperty(member, params->rgvarg[0]);
    if (FAILED(hr) && argumentError) *argumentError = 0;
    return hr;
  }
  return DISP_E_MEMBERNOTFOUND;
}

}  // namespace

HRESULT OleCreateFontIndirect(FONTDESC* description, REFIID iid, void** font) {
  if (font == nullptr) return E_POINTER;
  *font = nullptr;
  FontState state;
  if (description) {
    // Fields are copied as given, so a FONTDESC with zero size or weight yields exactly that.
    if (description->lpstrName) state.name = description->lpstrName;
    state.size = description->cySize;
    state.weight = description->sWeight;
    state.charset = description->sCharset;
    state.italic = description->fItalic;
    state.underline = description->fUnderline;
    state.strikethrough = description->fStrikethrough;
  }
  auto* created = new OleFont(std::move(state));
  const HRESULT hr = created->QueryInterface(iid, font);
  // Drops this function's own reference, leaving the one the caller got from QueryInterface.
  created->Release();
  return hr;
}
