// The core of the component object model: result codes, GUIDs, IUnknown and
// IClassFactory, task memory. Interfaces are C++ classes of pure virtual
// functions in their published method order, without a virtual destructor, so
// an object built by one compiler unit (a control library) is called by
// another through the same vtable layout as on Windows.
//
// Each interface names its identifier (`kIid`) and the interface it extends
// (`Base`, void for IUnknown), which is all ComObject (com_object.h) needs to
// answer QueryInterface.
#pragma once

#include <cstddef>
#include <cstdint>

#include "prt/wintypes.h"

typedef int32_t HRESULT;
typedef HRESULT SCODE;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef uint16_t USHORT;
typedef DWORD LCID;
typedef char16_t OLECHAR;  // 16-bit, as on Windows, whatever wchar_t is here
typedef char16_t WCHAR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;
typedef void* PVOID;

// --- result codes -------------------------------------------------------------
inline constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
inline constexpr bool FAILED(HRESULT hr) { return hr < 0; }
inline constexpr HRESULT HResult(uint32_t code) { return static_cast<HRESULT>(code); }

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = HResult(0x80004001);
constexpr HRESULT E_NOINTERFACE = HResult(0x80004002);
constexpr HRESULT E_POINTER = HResult(0x80004003);
constexpr HRESULT E_ABORT = HResult(0x80004004);
constexpr HRESULT E_FAIL = HResult(0x80004005);
constexpr HRESULT E_UNEXPECTED = HResult(0x8000FFFF);
constexpr HRESULT E_ACCESSDENIED = HResult(0x80070005);
constexpr HRESULT E_HANDLE = HResult(0x80070006);
constexpr HRESULT E_OUTOFMEMORY = HResult(0x8007000E);
constexpr HRESULT E_INVALIDARG = HResult(0x80070057);
constexpr HRESULT CLASS_E_NOAGGREGATION = HResult(0x80040110);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = HResult(0x80040111);
constexpr HRESULT CO_E_CLASSSTRING = HResult(0x800401F3);
constexpr HRESULT REGDB_E_CLASSNOTREG = HResult(0x80040154);

// --- GUIDs --------------------------------------------------------------------
struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};
static_assert(sizeof(GUID) == 16, "GUID keeps its Windows size");

typedef GUID IID;
typedef GUID CLSID;
typedef const GUID& REFGUID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;
typedef IID* LPIID;
typedef CLSID* LPCLSID;

inline bool IsEqualGUID(REFGUID a, REFGUID b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}
inline bool IsEqualIID(REFIID a, REFIID b) { return IsEqualGUID(a, b); }
inline bool IsEqualCLSID(REFCLSID a, REFCLSID b) { return IsEqualGUID(a, b); }
inline bool operator==(REFGUID a, REFGUID b) { return IsEqualGUID(a, b); }
inline bool operator!=(REFGUID a, REFGUID b) { return !IsEqualGUID(a, b); }

// Identifiers of the form {00000000-0000-0000-C000-000000000046}, the family
// of the system's own interfaces.
inline constexpr GUID OleGuid(uint32_t data1) { return {data1, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}}; }

inline constexpr IID IID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
inline constexpr CLSID CLSID_NULL = IID_NULL;
inline constexpr IID GUID_NULL = IID_NULL;
inline constexpr IID IID_IUnknown = OleGuid(0x00000000);
inline constexpr IID IID_IClassFactory = OleGuid(0x00000001);

// "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}", hexadecimal digits in either case.
// CO_E_CLASSSTRING for anything else (*clsid is then CLSID_NULL).
HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid);
HRESULT IIDFromString(LPCOLESTR text, LPIID iid);
// Writes the braced form (38 characters and a zero) in upper case; returns
// the characters written with the zero, or 0 when `size` is below 39.
int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int size);

namespace prtwin {
// The same conversions on 8-bit text, for callers that read identifiers from
// settings files.
bool GuidFromText(const char* text, GUID* guid);
void GuidToText(REFGUID guid, char (&buffer)[39]);
}  // namespace prtwin

// --- task memory ----------------------------------------------------------------
// The allocator for memory that crosses an interface: strings handed out in
// out-parameters and the like. CoTaskMemFree takes null.
void* CoTaskMemAlloc(size_t size);
void* CoTaskMemRealloc(void* memory, size_t size);
void CoTaskMemFree(void* memory);

// --- the two root interfaces ----------------------------------------------------
struct IUnknown {
  static constexpr const IID& kIid = IID_IUnknown;
  using Base = void;

  virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
};
typedef IUnknown* LPUNKNOWN;

struct IClassFactory : IUnknown {
  static constexpr const IID& kIid = IID_IClassFactory;
  using Base = IUnknown;

  virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) = 0;
  virtual HRESULT LockServer(BOOL lock) = 0;
};

// The exports a control library offers, with C linkage.
typedef HRESULT (*LPFNGETCLASSOBJECT)(REFCLSID clsid, REFIID iid, void** object);
typedef HRESULT (*LPFNCANUNLOADNOW)();
