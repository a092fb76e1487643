// Controls that misbehave as a host must survive, made from the sample bar
// gauge: one whose in-place activation fails, one that throws its window
// away as soon as it has made it, and one that writes down every call made
// through its IDispatch, so tests see what a container passes.
#include <cstdio>
#include <string>

#include "bar_gauge.h"
#include "class_factory.h"
#include "module_state.h"

inline constexpr CLSID CLSID_NoVerbGauge = {0x6C1E1E41, 0x2B7A, 0x4E0C, {0x9F, 0x10, 0x3A, 0x55, 0x0B, 0x6E, 0x71, 0x01}};
inline constexpr CLSID CLSID_WindowlessGauge = {
    0x6C1E1E41, 0x2B7A, 0x4E0C, {0x9F, 0x10, 0x3A, 0x55, 0x0B, 0x6E, 0x71, 0x02}};
inline constexpr CLSID CLSID_RecordingGauge = {
    0x6C1E1E41, 0x2B7A, 0x4E0C, {0x9F, 0x10, 0x3A, 0x55, 0x0B, 0x6E, 0x71, 0x03}};

namespace {

std::string gCalls;

std::string Describe(const VARIANT& value) {
  char text[64];
  switch (value.vt) {
    case VT_I4: std::snprintf(text, sizeof text, "I4:%d", static_cast<int>(value.lVal)); break;
    case VT_R8: std::snprintf(text, sizeof text, "R8:%g", value.dblVal); break;
    case VT_BOOL: std::snprintf(text, sizeof text, "BOOL:%d", value.boolVal != VARIANT_FALSE); break;
    case VT_DISPATCH: return "DISPATCH";
    default: std::snprintf(text, sizeof text, "vt%d", value.vt); break;
  }
  return text;
}

class NoVerbGauge final : public sample::BarGauge {
 public:
  HRESULT DoVerb(LONG, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT) override { return E_FAIL; }
};

class WindowlessGauge final : public sample::BarGauge {
 public:
  HRESULT DoVerb(LONG verb, LPMSG message, IOleClientSite* site, LONG index, HWND parent,
                 LPCRECT position) override {
    const HRESULT hr = BarGauge::DoVerb(verb, message, site, index, parent, position);
    HWND window = nullptr;
    if (SUCCEEDED(GetWindow(&window))) DestroyWindow(window);
    return hr;
  }
};

class RecordingGauge final : public sample::BarGauge {
 public:
  HRESULT Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* argumentError) override {
    std::string call = std::to_string(member) + " flags=" + std::to_string(flags) + " named=";
    const UINT named = params ? params->cNamedArgs : 0;
    for (UINT i = 0; i < named; ++i) call += std::to_string(params->rgdispidNamedArgs[i]) + ",";
    call += " args=";
    for (UINT i = params ? params->cArgs : 0; i-- > 0;) call += Describe(params->rgvarg[i]) + ",";
    gCalls += call + "\n";
    return BarGauge::Invoke(member, iid, locale, flags, params, result, exception, argumentError);
  }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid,
                                                                          void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (IsEqualCLSID(clsid, CLSID_NoVerbGauge)) return sample::HandOutFactory<NoVerbGauge>(iid, object);
  if (IsEqualCLSID(clsid, CLSID_WindowlessGauge)) return sample::HandOutFactory<WindowlessGauge>(iid, object);
  if (IsEqualCLSID(clsid, CLSID_RecordingGauge)) return sample::HandOutFactory<RecordingGauge>(iid, object);
  return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {
  return sample::CanUnloadNow();
}

// Every IDispatch call the recording gauges were given since the last
// clearing, one a line: "ID flags=F named=N,... args=A,..." with the
// arguments first one first.
extern "C" __attribute__((visibility("default"))) const char* FaultyControlsCalls() { return gCalls.c_str(); }
extern "C" __attribute__((visibility("default"))) void FaultyControlsClearCalls() { gCalls.clear(); }
