// Automation variants with the Windows memory layout (24 bytes on 64-bit
// platforms: type, three reserved words, a 16-byte value; DECIMAL overlays
// the whole record) and their life cycle and conversions.
#pragma once

#include "prtwin/com/bstr.h"
#include "prtwin/com/com_base.h"

struct IDispatch;
struct IRecordInfo;
struct SAFEARRAY;

typedef uint16_t VARTYPE;
typedef int16_t VARIANT_BOOL;
typedef double DATE;  // days since 30 December 1899; the fraction is the time of day
typedef float FLOAT;
typedef double DOUBLE;

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_DECIMAL = 14,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  VT_VOID = 24,
  VT_HRESULT = 25,
  VT_PTR = 26,
  VT_SAFEARRAY = 27,
  VT_CARRAY = 28,
  VT_USERDEFINED = 29,
  VT_LPSTR = 30,
  VT_LPWSTR = 31,
  VT_RECORD = 36,
  VT_INT_PTR = 37,
  VT_UINT_PTR = 38,
  VT_VECTOR = 0x1000,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
  VT_RESERVED = 0x8000,
  VT_ILLEGAL = 0xFFFF,
  VT_ILLEGALMASKED = 0x0FFF,
  VT_TYPEMASK = 0x0FFF,
};

// Currency: a 64-bit integer counting ten-thousandths.
union CY {
  struct {
    ULONG Lo;
    LONG Hi;
  };
  LONGLONG int64;
};

// 96-bit integer, a power-of-ten scale (0 to 28) and a sign.
struct DECIMAL {
  USHORT wReserved;
  union {
    struct {
      BYTE scale;
      BYTE sign;  // DECIMAL_NEG or 0
    };
    USHORT signscale;
  };
  ULONG Hi32;
  union {
    struct {
      ULONG Lo32;
      ULONG Mid32;
    };
    ULONGLONG Lo64;
  };
};
constexpr BYTE DECIMAL_NEG = 0x80;
static_assert(sizeof(DECIMAL) == 16, "DECIMAL keeps its Windows size");

struct VARIANT {
  union {
    struct {
      VARTYPE vt;
      WORD wReserved1;
      WORD wReserved2;
      WORD wReserved3;
      union {
        LONGLONG llVal;
        LONG lVal;
        BYTE bVal;
        SHORT iVal;
        FLOAT fltVal;
        DOUBLE dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        CY cyVal;
        DATE date;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        SAFEARRAY* parray;
        BYTE* pbVal;
        SHORT* piVal;
        LONG* plVal;
        LONGLONG* pllVal;
        FLOAT* pfltVal;
        DOUBLE* pdblVal;
        VARIANT_BOOL* pboolVal;
        SCODE* pscode;
        CY* pcyVal;
        DATE* pdate;
        BSTR* pbstrVal;
        IUnknown** ppunkVal;
        IDispatch** ppdispVal;
        SAFEARRAY** pparray;
        VARIANT* pvarVal;
        PVOID byref;
        CHAR cVal;
        USHORT uiVal;
        ULONG ulVal;
        ULONGLONG ullVal;
        INT intVal;
        UINT uintVal;
        DECIMAL* pdecVal;
        CHAR* pcVal;
        USHORT* puiVal;
        ULONG* pulVal;
        ULONGLONG* pullVal;
        INT* pintVal;
        UINT* puintVal;
        struct {
          PVOID pvRecord;
          IRecordInfo* pRecInfo;
        };
      };
    };
    DECIMAL decVal;
  };
};
typedef VARIANT VARIANTARG;
typedef VARIANT* LPVARIANT;
typedef VARIANT* LPVARIANTARG;
static_assert(sizeof(VARIANT) == 8 + 2 * sizeof(void*), "VARIANT keeps its Windows size");
static_assert(offsetof(VARIANT, lVal) == 8, "the value follows the type and three reserved words");

// --- locales ------------------------------------------------------------------
// Conversions read and write numbers and dates as English (United States)
// does, whatever the locale asked for: '.' is the decimal point.
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_NEUTRAL = 0x0000;
LCID GetUserDefaultLCID();
LCID GetSystemDefaultLCID();

// --- life cycle ---------------------------------------------------------------
// VariantClear frees what the variant owns (a BSTR, an interface reference)
// and leaves it VT_EMPTY; by-reference variants own nothing. Types this layer
// cannot free (arrays, records, unknown codes) give DISP_E_BADVARTYPE and
// leave the variant alone.
void VariantInit(VARIANTARG* variant);
HRESULT VariantClear(VARIANTARG* variant);
// Clears `destination`, then copies: strings are duplicated, interfaces get a
// reference of their own. VariantCopyInd copies what a by-reference variant
// points to instead of the pointer.
HRESULT VariantCopy(VARIANTARG* destination, const VARIANTARG* source);
HRESULT VariantCopyInd(VARIANT* destination, const VARIANTARG* source);

// --- conversion -----------------------------------------------------------------
constexpr USHORT VARIANT_NOVALUEPROP = 0x01;  // do not read an object's value property
constexpr USHORT VARIANT_ALPHABOOL = 0x02;    // Boolean to text gives "True"/"False", not "-1"/"0"
constexpr USHORT VARIANT_NOUSEROVERRIDE = 0x04;
constexpr USHORT VARIANT_LOCALBOOL = 0x10;

constexpr HRESULT DISP_E_TYPEMISMATCH = HResult(0x80020005);
constexpr HRESULT DISP_E_BADVARTYPE = HResult(0x80020008);
constexpr HRESULT DISP_E_OVERFLOW = HResult(0x8002000A);

// Converts `source` (by-reference forms are followed) to `type` into
// `destination`, which may be `source` itself. Numbers round half to even;
// a value outside the target's range gives DISP_E_OVERFLOW, a text that is
// no value of the type DISP_E_TYPEMISMATCH, a type that cannot be converted
// DISP_E_TYPEMISMATCH, an unknown type DISP_E_BADVARTYPE; on failure
// `destination` is left as it was. Objects convert through their value
// property (DISPID_VALUE) unless VARIANT_NOVALUEPROP is given.
HRESULT VariantChangeType(VARIANTARG* destination, const VARIANTARG* source, USHORT flags, VARTYPE type);
HRESULT VariantChangeTypeEx(VARIANTARG* destination, const VARIANTARG* source, LCID locale, USHORT flags,
                            VARTYPE type);
