/*
 * Implements the shared COM test helpers. Describe renders a VARIANT as a type tag and value read
 * directly from its union fields, so tests compare results as text without going through the
 * conversions they test. ValueObject is a minimal IDispatch whose only member is its value
 * property, and gLiveObjects is the counter every test class adjusts in its constructor and
 * destructor.
 */
#include "com/com_test_support.h"

#include <cstdio>

#include "prtwin/com/text_conversion.h"

namespace comtest {

int gLiveObjects = 0;

// Each known type tag maps to one prefix and the matching union field; any other tag falls to "vt"
// followed by the tag number.
std::string Describe(const VARIANT& value) {
  char text[128];
  switch (value.vt) {
    case VT_EMPTY: return "EMPTY";
    case VT_NULL: return "NULL";
    // The cast through signed char prints a negative byte as negative.
    case VT_I1: return "I1:" + std::to_string(static_cast<int>(static_cast<signed char>(value.cVal)));
    case VT_UI1: return "UI1:" + std::to_string(value.bVal);
    case VT_I2: return "I2:" + std::to_string(value.iVal);
    case VT_UI2: return "UI2:" + std::to_string(value.uiVal);
    case VT_I4: return "I4:" + std::to_string(value.lVal);
    case VT_UI4: return "UI4:" + std::to_string(value.ulVal);
    case VT_INT: return "INT:" + std::to_string(value.intVal);
    case VT_I8: return "I8:" + std::to_string(value.llVal);
    case VT_UI8: return "UI8:" + std::to_string(value.ullVal);
    // VARIANT_TRUE is stored as -1, so true prints as BOOL:-1.
    case VT_BOOL: return "BOOL:" + std::to_string(value.boolVal);
    // Nine and seventeen significant digits are enough to print any float and double without loss.
    case VT_R4: std::snprintf(text, sizeof text, "R4:%.9g", value.fltVal); return text;
    case VT_R8: std::snprintf(text, sizeof text, "R8:%.17g", value.dblVal); return text;
    case VT_DATE: std::snprintf(text, sizeof text, "DATE:%.17g", value.date); return text;
    case VT_CY: return "CY:" + std::to_string(value.cyVal.int64);
    case VT_BSTR: return "BSTR:" + prtwin::Utf8FromOle(prtwin::OleView(value.bstrVal));
    case VT_DECIMAL: {
      // The 96-bit mantissa is held in a 128-bit integer and printed by repeated division by 10,
      // with the do-while emitting "0" for a zero mantissa; mantissa 125, scale 2 and the sign set
      // give DEC:-125/10^2.
      unsigned __int128 mantissa = (static_cast<unsigned __int128>(value.decVal.Hi32) << 64) | value.decVal.Lo64;
      std::string digits;
      do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(mantissa % 10)));
        mantissa /= 10;
      } while (mantissa);
      return std::string("DEC:") + (value.decVal.sign ? "-" : "") + digits + "/10^" +
             std::to_string(value.decVal.scale);
    }
    default: return "vt" + std::to_string(value.vt);
  }
}

// Reports no type information, so callers must use dispatch ids directly.
HRESULT ValueObject::GetTypeInfoCount(UINT* count) {
  *count = 0;
  return S_OK;
}

HRESULT ValueObject::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }

HRESULT ValueObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

HRESULT ValueObject::Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                            UINT*) {
  // Only a get of DISPID_VALUE is served; any other member, or flags without DISPATCH_PROPERTYGET,
  // is not found, and arguments are ignored.
  if (member != DISPID_VALUE || (flags & DISPATCH_PROPERTYGET) == 0) return DISP_E_MEMBERNOTFOUND;
  result->vt = VT_I4;
  result->lVal = mValue;
  return S_OK;
}

}  // namespace comtest
