// VariantChangeType: the source is read into one of a few kinds of value
// (whole number, binary real, exact decimal, text, ...), which is then
// written as the target type with range checks.
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/com/decimal_number.h"
#include "prtwin/com/dispatch.h"
#include "platform/com/ole_date.h"
#include "prtwin/com/text_conversion.h"

using prtwin::com::DecimalNumber;
using prtwin::com::Int128;

namespace {

// Only the fields for kind are meaningful: for example, a VT_R4 holding 1.5 reads as kind Real,
// real 1.5 and realDigits 7.
struct SourceValue {
  enum class Kind { Empty, Integer, Bool, Real, Exact, Date, Text };
  Kind kind = Kind::Empty;
  Int128 integer = 0;       // Integer; Bool as -1 or 0
  double real = 0;          // Real, Date
  int realDigits = 15;      // significant digits a real shows as text: 7 for VT_R4
  DecimalNumber exact;      // currency and DECIMAL
  std::u16string text;
};

// Reads a plain (not by-reference) value that converts to numbers and text.
std::optional<SourceValue> ReadSource(const VARIANT& v) {
  using Kind = SourceValue::Kind;
  SourceValue value;
  // VT_NULL, VT_ERROR and interface types return nothing, which callers report as a type mismatch.
  switch (v.vt) {
    case VT_EMPTY: value.kind = Kind::Empty; return value;
    // The cast to signed char makes a stored -1 read as -1 even where char is unsigned.
    case VT_I1: value.kind = Kind::Integer, value.integer = static_cast<signed char>(v.cVal); return value;
    case VT_UI1: value.kind = Kind::Integer, value.integer = v.bVal; return value;
    case VT_I2: value.kind = Kind::Integer, value.integer = v.iVal; return value;
    case VT_UI2: value.kind = Kind::Integer, value.integer = v.uiVal; return value;
    case VT_I4: value.kind = Kind::Integer, value.integer = v.lVal; return value;
    case VT_INT: value.kind = Kind::Integer, value.integer = v.intVal; return value;
    case VT_UI4: value.kind = Kind::Integer, value.integer = v.ulVal; return value;
    case VT_UINT: value.kind = Kind::Integer, value.integer = v.uintVal; return value;
    case VT_I8: value.kind = Kind::Integer, value.integer = v.llVal; return value;
    case VT_UI8: value.kind = Kind::Integer, value.integer = v.ullVal; return value;
    // Any nonzero VARIANT_BOOL reads as True, stored as -1.
    case VT_BOOL: value.kind = Kind::Bool, value.integer = v.boolVal ? -1 : 0; return value;
    case VT_R4: value.kind = Kind::Real, value.real = v.fltVal, value.realDigits = 7; return value;
    case VT_R8: value.kind = Kind::Real, value.real = v.dblVal; return value;
    case VT_DATE: value.kind = Kind::Date, value.real = v.date; return value;
    case VT_CY: value.kind = Kind::Exact, value.exact = prtwin::com::DecimalFromCurrency(v.cyVal); return value;
    case VT_DECIMAL: value.kind = Kind::Exact, value.exact = prtwin::com::DecimalFromDecimal(v.decVal); return value;
    case VT_BSTR: value.kind = Kind::Text, value.text = prtwin::OleView(v.bstrVal); return value;
    default: return std::nullopt;
  }
}

// The value as an exact decimal; a text that is no number gives nothing.
std::optional<DecimalNumber> AsDecimal(const SourceValue& value) {
  using Kind = SourceValue::Kind;
  switch (value.kind) {
    case Kind::Empty: return DecimalNumber{};
    case Kind::Integer:
    case Kind::Bool: return prtwin::com::DecimalFromInteger(value.integer);
    case Kind::Real:
    case Kind::Date: return prtwin::com::DecimalFromDouble(value.real);
    case Kind::Exact: return value.exact;
    case Kind::Text: return prtwin::com::ParseDecimal(value.text);
  }
  // Reached only if kind holds a value outside the enumeration.
  return std::nullopt;
}

bool IsUnsignedType(VARTYPE type) {
  return type == VT_UI1 || type == VT_UI2 || type == VT_UI4 || type == VT_UINT || type == VT_UI8;
}

struct IntegerRange {
  Int128 minimum;
  Int128 maximum;
};

// Also serves as the test for integer targets in ConvertValue and IsConvertibleTarget.
std::optional<IntegerRange> RangeOf(VARTYPE type) {
  switch (type) {
    case VT_I1: return IntegerRange{INT8_MIN, INT8_MAX};
    case VT_UI1: return IntegerRange{0, UINT8_MAX};
    case VT_I2: return IntegerRange{INT16_MIN, INT16_MAX};
    case VT_UI2: return IntegerRange{0, UINT16_MAX};
    case VT_I4:
    case VT_INT: return IntegerRange{INT32_MIN, INT32_MAX};
    case VT_UI4:
    case VT_UINT: return IntegerRange{0, UINT32_MAX};
    case VT_I8: return IntegerRange{INT64_MIN, INT64_MAX};
    case VT_UI8: return IntegerRange{0, UINT64_MAX};
    default: return std::nullopt;
  }
}

HRESULT ToWholeNumber(const SourceValue& value, VARTYPE type, Int128& out) {
  // Dereferenced without a check, so callers may pass only integer types; ConvertValue tests
  // RangeOf first.
  const IntegerRange range = *RangeOf(type);
  std::optional<Int128> whole;
  // True to VT_UI2 gives 65535 and to VT_UI1 gives 255, while signed targets take the integer
  // branch and get -1.
  if (value.kind == SourceValue::Kind::Bool && value.integer != 0 && IsUnsignedType(type)) {
    whole = range.maximum;  // True is all bits set
  } else if (value.kind == SourceValue::Kind::Real || value.kind == SourceValue::Kind::Date) {
    // For example, 2.5 becomes 2, 3.5 becomes 4 and -0.5 becomes -0.
    const double rounded = std::nearbyint(value.real);  // half to even in the default rounding mode
    // Anything beyond 1e38 exceeds every target range anyway, so rejecting it before the cast
    // gives the same overflow; NaN and infinities are rejected too.
    if (!std::isfinite(rounded) || std::fabs(rounded) > 1e38) return DISP_E_OVERFLOW;
    whole = static_cast<Int128>(rounded);
  } else if (value.kind == SourceValue::Kind::Integer || value.kind == SourceValue::Kind::Bool) {
    whole = value.integer;
  } else {
    // Reached for Empty, Exact and Text sources; if ToInteger gives no value, the range check
    // below reports an overflow.
    const auto number = AsDecimal(value);
    if (!number) return DISP_E_TYPEMISMATCH;
    whole = prtwin::com::ToInteger(*number);
  }
  if (!whole || *whole < range.minimum || *whole > range.maximum) return DISP_E_OVERFLOW;
  out = *whole;
  return S_OK;
}

HRESULT ToReal(const SourceValue& value, double& out) {
  using Kind = SourceValue::Kind;
  if (value.kind == Kind::Real || value.kind == Kind::Date) {
    out = value.real;
  } else if (value.kind == Kind::Integer || value.kind == Kind::Bool) {
    out = static_cast<double>(value.integer);
  } else {
    const auto number = AsDecimal(value);
    if (!number) return DISP_E_TYPEMISMATCH;
    out = prtwin::com::ToDouble(*number);
  }
  return std::isfinite(out) ? S_OK : DISP_E_OVERFLOW;
}

bool EqualsIgnoringCase(std::u16string_view text, std::u16string_view word) {
  if (text.size() != word.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    // Each ASCII character of text gets bit 0x20 set, so 'T' (0x54) becomes 't' (0x74); word must
    // therefore be lower case, and characters from 0x80 up compare unchanged.
    const char16_t c = text[i] < 0x80 ? static_cast<char16_t>(text[i] | 0x20) : text[i];
    if (c != word[i]) return false;
  }
  return true;
}

// Only spaces and tabs are removed: "  True\t" becomes "True".
std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);
  return text;
}

// Text that is not one of the four words falls through to AsDecimal, so "0" gives false, "2" gives
// true, and "yes" gives a type mismatch.
HRESULT ToBool(const SourceValue& value, bool& out) {
  if (value.kind == SourceValue::Kind::Text) {
    const std::u16string_view word = Trimmed(value.text);
    if (EqualsIgnoringCase(word, u"true") || EqualsIgnoringCase(word, u"#true#")) return out = true, S_OK;
    if (EqualsIgnoringCase(word, u"false") || EqualsIgnoringCase(word, u"#false#")) return out = false, S_OK;
  }
  if (value.kind == SourceValue::Kind::Real || value.kind == SourceValue::Kind::Date) {
    out = value.real != 0;
    return S_OK;
  }
  const auto number = AsDecimal(value);
  if (!number) return DISP_E_TYPEMISMATCH;
  out = !number->IsZero();
  return S_OK;
}

// Uses general format with digits significant digits and an upper-case exponent letter: 1e20 gives
// "1E+20", and 0.1f with 7 digits gives "0.1".
std::string RealText(double real, int digits) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, real, std::chars_format::general, digits).ptr;
  std::string result(text, end);
  for (char& c : result)
    if (c == 'e') c = 'E';
  return result;
}

// Writes narrow text, which ConvertValue turns into a BSTR; a Bool without VARIANT_ALPHABOOL gives
// "-1" or "0".
HRESULT ToText(const SourceValue& value, USHORT flags, std::string& out) {
  using Kind = SourceValue::Kind;
  switch (value.kind) {
    case Kind::Empty: out.clear(); return S_OK;
    case Kind::Bool:
      if (flags & VARIANT_ALPHABOOL) {
        out = value.integer ? "True" : "False";
        return S_OK;
      }
      [[fallthrough]];
    case Kind::Integer: out = prtwin::com::IntegerText(value.integer); return S_OK;
    case Kind::Real: out = RealText(value.real, value.realDigits); return S_OK;
    case Kind::Date:
      if (!(value.real >= prtwin::com::kMinDate && value.real <= prtwin::com::kMaxDate)) return DISP_E_OVERFLOW;
      out = prtwin::com::FormatDate(value.real);
      return S_OK;
    case Kind::Exact: out = prtwin::com::ToText(value.exact); return S_OK;
    case Kind::Text: break;  // text to text is a copy, made before any conversion
  }
  return DISP_E_TYPEMISMATCH;
}

// Text is parsed as a date, not as a number; numeric sources must be finite and fall within
// kMinDate..kMaxDate.
HRESULT ToDate(const SourceValue& value, double& out) {
  if (value.kind == SourceValue::Kind::Text) {
    const auto date = prtwin::com::ParseDate(value.text);
    if (!date) return DISP_E_TYPEMISMATCH;
    out = *date;
    return S_OK;
  }
  const HRESULT hr = ToReal(value, out);
  if (FAILED(hr)) return hr;
  return out >= prtwin::com::kMinDate && out <= prtwin::com::kMaxDate ? S_OK : DISP_E_OVERFLOW;
}

// The narrowing casts are exact because ToWholeNumber has already checked the range; the default
// branch is reached only by VT_UI8.
void StoreWholeNumber(VARIANT& result, VARTYPE type, Int128 whole) {
  switch (type) {
    case VT_I1: result.cVal = static_cast<CHAR>(whole); break;
    case VT_UI1: result.bVal = static_cast<BYTE>(whole); break;
    case VT_I2: result.iVal = static_cast<SHORT>(whole); break;
    case VT_UI2: result.uiVal = static_cast<USHORT>(whole); break;
    case VT_I4: result.lVal = static_cast<LONG>(whole); break;
    case VT_INT: result.intVal = static_cast<INT>(whole); break;
    case VT_UI4: result.ulVal = static_cast<ULONG>(whole); break;
    case VT_UINT: result.uintVal = static_cast<UINT>(whole); break;
    case VT_I8: result.llVal = static_cast<LONGLONG>(whole); break;
    default: result.ullVal = static_cast<ULONGLONG>(whole); break;
  }
}

// Writes `value` as `type` into `result` (VT_EMPTY on entry).
HRESULT ConvertValue(const SourceValue& value, USHORT flags, VARTYPE type, VARIANT& result) {
  HRESULT hr = S_OK;
  if (RangeOf(type)) {
    Int128 whole = 0;
    if (FAILED(hr = ToWholeNumber(value, type, whole))) return hr;
    StoreWholeNumber(result, type, whole);
  } else if (type == VT_R4 || type == VT_R8) {
    double real = 0;
    if (FAILED(hr = ToReal(value, real))) return hr;
    // float's range is checked before narrowing, so 1e39 overflows while 3.4e38 fits.
    if (type == VT_R4 && std::fabs(real) > std::numeric_limits<float>::max()) return DISP_E_OVERFLOW;
    if (type == VT_R4) result.fltVal = static_cast<float>(real);
    if (type == VT_R8) result.dblVal = real;
  } else if (type == VT_DATE) {
    if (FAILED(hr = ToDate(value, result.date))) return hr;
  } else if (type == VT_CY || type == VT_DECIMAL) {
    const auto number = AsDecimal(value);
    if (!number) return DISP_E_TYPEMISMATCH;
    if (type == VT_CY) {
      const auto currency = prtwin::com::ToCurrency(*number);
      if (!currency) return DISP_E_OVERFLOW;
      result.cyVal = *currency;
    } else {
      const auto decimal = prtwin::com::ToDecimal(*number);
      if (!decimal) return DISP_E_OVERFLOW;
      result.decVal = *decimal;
    }
  } else if (type == VT_BOOL) {
    bool truth = false;
    if (FAILED(hr = ToBool(value, truth))) return hr;
    result.boolVal = truth ? VARIANT_TRUE : VARIANT_FALSE;
  } else if (type == VT_BSTR) {
    std::string text;
    if (FAILED(hr = ToText(value, flags, text))) return hr;
    result.bstrVal = prtwin::BstrFromAnsi(text);
    if (result.bstrVal == nullptr) return E_OUTOFMEMORY;
  } else {
    return DISP_E_TYPEMISMATCH;
  }
  // vt is set last, so a failed conversion leaves VT_EMPTY and the caller's VariantClear frees
  // nothing.
  result.vt = type;
  return S_OK;
}

// Any other target is rejected with DISP_E_BADVARTYPE before any work is done.
bool IsConvertibleTarget(VARTYPE type) {
  return RangeOf(type) || type == VT_R4 || type == VT_R8 || type == VT_DATE || type == VT_CY ||
         type == VT_DECIMAL || type == VT_BOOL || type == VT_BSTR || type == VT_EMPTY || type == VT_NULL ||
         type == VT_ERROR || type == VT_DISPATCH || type == VT_UNKNOWN;
}

// The object's value property, read as a variant.
HRESULT ReadValueProperty(IDispatch* object, LCID locale, VARIANT& value) {
  if (object == nullptr) return DISP_E_TYPEMISMATCH;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  const HRESULT hr = object->Invoke(DISPID_VALUE, IID_NULL, locale, DISPATCH_PROPERTYGET, &none, &value, nullptr,
                                    nullptr);
  // Any failure of the property read is reported as a type mismatch.
  return FAILED(hr) ? DISP_E_TYPEMISMATCH : S_OK;
}

// Objects to an interface of the other kind, or the empty variant to a null one.
HRESULT ConvertToInterface(const VARIANT& source, VARTYPE type, VARIANT& result) {
  // For example, VT_EMPTY to VT_DISPATCH gives a null dispatch pointer; if QueryInterface fails,
  // result is reset to empty.
  result.vt = type;
  result.punkVal = nullptr;
  if (source.vt == VT_EMPTY) return S_OK;
  if (source.vt != VT_DISPATCH && source.vt != VT_UNKNOWN) return DISP_E_TYPEMISMATCH;
  if (source.punkVal == nullptr) return S_OK;
  const HRESULT hr = source.punkVal->QueryInterface(type == VT_DISPATCH ? IID_IDispatch : IID_IUnknown,
                                                    reinterpret_cast<void**>(&result.punkVal));
  if (FAILED(hr)) {
    VariantInit(&result);
    return DISP_E_TYPEMISMATCH;
  }
  return S_OK;
}

// The order matters: the same-type copy comes first, so text to text is a plain copy, and
// interface targets come before the value-property route, so a dispatch source converted to
// VT_UNKNOWN is queried rather than read.
HRESULT ConvertPlain(const VARIANT& source, LCID locale, USHORT flags, VARTYPE type, VARIANT& result) {
  if (source.vt == type) return VariantCopy(&result, &source);
  if (type == VT_DISPATCH || type == VT_UNKNOWN) return ConvertToInterface(source, type, result);
  if (source.vt == VT_DISPATCH) {
    if (flags & VARIANT_NOVALUEPROP) return DISP_E_TYPEMISMATCH;
    VARIANT property;
    VariantInit(&property);
    HRESULT hr = ReadValueProperty(source.pdispVal, locale, property);
    // The property's own value is converted as it stands, so an object
    // whose value is itself is not followed for ever.
    if (SUCCEEDED(hr)) hr = VariantChangeTypeEx(&result, &property, locale, flags | VARIANT_NOVALUEPROP, type);
    VariantClear(&property);
    return hr;
  }
  const auto value = ReadSource(source);
  if (!value) return DISP_E_TYPEMISMATCH;
  return ConvertValue(*value, flags, type, result);
}

}  // namespace

// The result is built in a temporary and the destination is cleared only on success, so a failure
// leaves it untouched; because the source is copied into plain first, destination may be the same
// variant as source.
HRESULT VariantChangeTypeEx(VARIANTARG* destination, const VARIANTARG* source, LCID locale, USHORT flags,
                            VARTYPE type) {
  if (destination == nullptr || source == nullptr) return E_INVALIDARG;
  if (!IsConvertibleTarget(type)) return DISP_E_BADVARTYPE;
  VARIANT plain;
  VariantInit(&plain);
  // By-reference sources are resolved here: VT_BYREF|VT_I2 becomes an owned VT_I2 copy.
  HRESULT hr = VariantCopyInd(&plain, source);
  if (FAILED(hr)) return hr;
  VARIANT result;
  VariantInit(&result);
  hr = ConvertPlain(plain, locale, flags, type, result);
  VariantClear(&plain);
  if (FAILED(hr)) {
    VariantClear(&result);
    return hr;
  }
  hr = VariantClear(destination);
  if (FAILED(hr)) {
    VariantClear(&result);
    return hr;
  }
  *destination = result;
  return S_OK;
}

HRESULT VariantChangeType(VARIANTARG* destination, const VARIANTARG* source, USHORT flags, VARTYPE type) {
  return VariantChangeTypeEx(destination, source, GetUserDefaultLCID(), flags, type);
}
