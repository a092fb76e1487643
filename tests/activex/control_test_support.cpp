/*
 * Drives sample controls directly through COM, with no panel. SampleLibrary loads the library and
 * makes controls through its class factory. TestSite answers a control's in-place activation with
 * a fixed parent window and rectangle, and EventRecorder keeps each dispatch call it receives as
 * an event. Get, Put and Call look up a member's identifier by name and invoke it through
 * IDispatch, taking VARIANTs built by R8, I4 and Text. Describe turns results and event arguments
 * into short texts that tests compare.
 */
#include "activex/control_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace activextest {

// A failed load is reported as a test failure but leaves the object usable; Create and
// CanUnloadNow then find no export.
SampleLibrary::SampleLibrary() : mModule(LoadLibraryA(kSampleLibrary)) { EXPECT_NE(mModule, nullptr); }

SampleLibrary::~SampleLibrary() {
  if (mModule) FreeLibrary(mModule);
}

prtwin::ComPtr<IUnknown> SampleLibrary::Create(REFCLSID clsid) {
  const auto getClassObject = prtwin::GetProcAddressAs<LPFNGETCLASSOBJECT>(mModule, "DllGetClassObject");
  prtwin::ComPtr<IClassFactory> factory;
  prtwin::ComPtr<IUnknown> control;
  // `control` stays null when the export is missing, the factory cannot be had or CreateInstance
  // fails.
  if (getClassObject && SUCCEEDED(getClassObject(clsid, IID_IClassFactory, factory.ReceiveVoid())))
    factory->CreateInstance(nullptr, IID_IUnknown, control.ReceiveVoid());
  return control;
}

HRESULT SampleLibrary::CanUnloadNow() {
  const auto canUnloadNow = prtwin::GetProcAddressAs<LPFNCANUNLOADNOW>(mModule, "DllCanUnloadNow");
  // E_FAIL stands for a library without the export.
  return canUnloadNow ? canUnloadNow() : E_FAIL;
}

HRESULT TestSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
  if (moniker) *moniker = nullptr;
  return E_NOTIMPL;
}

HRESULT TestSite::GetContainer(IOleContainer** container) {
  if (container) *container = nullptr;
  return E_NOINTERFACE;
}

HRESULT TestSite::GetWindow(HWND* window) {
  *window = mParent;
  return S_OK;
}

HRESULT TestSite::OnInPlaceActivate() {
  mActive = true;
  return S_OK;
}

HRESULT TestSite::OnInPlaceDeactivate() {
  mActive = false;
  return S_OK;
}

HRESULT TestSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                   LPRECT clip, LPOLEINPLACEFRAMEINFO) {
  *frame = nullptr;
  *document = nullptr;
  *position = mPosition;
  *clip = mPosition;
  return S_OK;
}

HRESULT EventRecorder::GetTypeInfoCount(UINT* count) {
  *count = 0;
  return S_OK;
}

HRESULT EventRecorder::Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) {
  Event event{member, {}};
  // DISPPARAMS holds arguments last first, so counting i down from cArgs - 1 to 0 records the
  // first argument first. Null params gives an event with no arguments.
  for (UINT i = params ? params->cArgs : 0; i-- > 0;) event.arguments.push_back(Describe(params->rgvarg[i]));
  mEvents.push_back(event);
  return S_OK;
}

DWORD AdviseEvents(IUnknown* control, IUnknown* sink) {
  const auto classInfo = prtwin::ComPtr<IUnknown>(control).As<IProvideClassInfo2>();
  const auto container = prtwin::ComPtr<IUnknown>(control).As<IConnectionPointContainer>();
  IID events{};
  prtwin::ComPtr<IConnectionPoint> point;
  DWORD cookie = 0;
  if (classInfo && container && SUCCEEDED(classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events)) &&
      SUCCEEDED(container->FindConnectionPoint(events, point.Receive())))
    point->Advise(sink, &cookie);
  return cookie;
}

namespace {

HRESULT Invoke(IUnknown* control, const OLECHAR* name, WORD flags, std::vector<VARIANT> arguments, VARIANT* result) {
  const auto dispatch = prtwin::ComPtr<IUnknown>(control).As<IDispatch>();
  if (!dispatch) return E_NOINTERFACE;
  OLECHAR* names[] = {const_cast<OLECHAR*>(name)};
  DISPID id = DISPID_UNKNOWN;
  HRESULT hr = dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  // IDispatch expects arguments in reverse order: {a, b} is passed as rgvarg = {b, a}.
  std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
  DISPID put = DISPID_PROPERTYPUT;
  const bool isPut = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  // A property put must name its single value DISPID_PROPERTYPUT; a get or a method passes no
  // named argument.
  DISPPARAMS params{reversed.data(), isPut ? &put : nullptr, static_cast<UINT>(reversed.size()), isPut ? 1u : 0u};
  if (SUCCEEDED(hr)) hr = dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, nullptr, nullptr);
  // The copies share their contents with `arguments`, so clearing them releases what the callers'
  // VARIANTs held, such as a Text string. Put and Call therefore consume their values. This also
  // runs when the name lookup failed.
  for (VARIANT& argument : reversed) VariantClear(&argument);
  return hr;
}

}  // namespace

std::string Get(IUnknown* control, const OLECHAR* name) {
  VARIANT result;
  VariantInit(&result);
  const HRESULT hr = Invoke(control, name, DISPATCH_PROPERTYGET, {}, &result);
  char failed[32];
  // "failed 0x" with eight hex digits fits the 32 bytes; the text is used only when the get
  // failed.
  std::snprintf(failed, sizeof failed, "failed 0x%08X", static_cast<unsigned>(hr));
  const std::string text = SUCCEEDED(hr) ? Describe(result) : failed;
  VariantClear(&result);
  return text;
}

HRESULT Put(IUnknown* control, const OLECHAR* name, VARIANT value) {
  // An object value is assigned by reference, every other kind by value.
  const WORD flags = value.vt == VT_DISPATCH ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT;
  return Invoke(control, name, flags, {value}, nullptr);
}

HRESULT Call(IUnknown* control, const OLECHAR* name, std::vector<VARIANT> arguments) {
  return Invoke(control, name, DISPATCH_METHOD, std::move(arguments), nullptr);
}

VARIANT R8(double value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_R8;
  v.dblVal = value;
  return v;
}

VARIANT I4(LONG value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = value;
  return v;
}

VARIANT Text(const char* text) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = prtwin::BstrFromAnsi(text);
  return v;
}

std::string Describe(const VARIANT& value) {
  char text[64];
  switch (value.vt) {
    case VT_EMPTY: return "EMPTY";
    case VT_I4: return "I4:" + std::to_string(value.lVal);
    case VT_UI4: return "UI4:" + std::to_string(value.ulVal);
    // VARIANT_TRUE is -1, so a true value reads "BOOL:-1".
    case VT_BOOL: return "BOOL:" + std::to_string(value.boolVal);
    // %g gives "R8:42.5" for 42.5 and "R8:50" for 50.
    case VT_R8: std::snprintf(text, sizeof text, "R8:%g", value.dblVal); return text;
    case VT_BSTR: return "BSTR:" + prtwin::AnsiFromBstr(value.bstrVal);
    case VT_DISPATCH: return "DISPATCH";
    // Any other type shows as its number, so a test still sees which type came back.
    default: return "vt" + std::to_string(value.vt);
  }
}

}  // namespace activextest
