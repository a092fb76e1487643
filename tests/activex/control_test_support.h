// What tests of hosted controls need around them: the sample control
// library, a client site that gives a control its window, and a sink that
// records the events it fires.
#pragma once

#include <string>
#include <vector>

#include "prtwin/com.h"
#include "prtwin/module.h"

namespace activextest {

constexpr const char* kSampleLibrary = PRT_ACTIVEX_DIR "/SampleControls.so";
constexpr const char* kSampleDescription = PRT_ACTIVEX_DIR "/SampleControls.ini";

// The sample library, loaded for the life of the object.
class SampleLibrary {
 public:
  SampleLibrary();
  ~SampleLibrary();
  SampleLibrary(const SampleLibrary&) = delete;
  SampleLibrary& operator=(const SampleLibrary&) = delete;

  // A new control of class `clsid`, as its IUnknown; null on failure.
  prtwin::ComPtr<IUnknown> Create(REFCLSID clsid);
  HRESULT CanUnloadNow();

 private:
  HMODULE mModule;
};

// A client site that activates its control in place in `parent` at `position`.
class TestSite final : public prtwin::ComObject<IOleClientSite, IOleInPlaceSite> {
 public:
  TestSite(HWND parent, RECT position) : mParent(parent), mPosition(position) {}

  bool Active() const { return mActive; }

  HRESULT SaveObject() override { return S_OK; }
  HRESULT GetMoniker(DWORD, DWORD, IMoniker** moniker) override;
  HRESULT GetContainer(IOleContainer** container) override;
  HRESULT ShowObject() override { return S_OK; }
  HRESULT OnShowWindow(BOOL) override { return S_OK; }
  HRESULT RequestNewObjectLayout() override { return E_NOTIMPL; }

  HRESULT GetWindow(HWND* window) override;
  HRESULT ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  HRESULT CanInPlaceActivate() override { return S_OK; }
  HRESULT OnInPlaceActivate() override;
  HRESULT OnUIActivate() override { return S_OK; }
  HRESULT GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position, LPRECT clip,
                           LPOLEINPLACEFRAMEINFO) override;
  HRESULT Scroll(SIZE) override { return E_NOTIMPL; }
  HRESULT OnUIDeactivate(BOOL) override { return S_OK; }
  HRESULT OnInPlaceDeactivate() override;
  HRESULT DiscardUndoState() override { return E_NOTIMPL; }
  HRESULT DeactivateAndUndo() override { return E_NOTIMPL; }
  HRESULT OnPosRectChange(LPCRECT) override { return S_OK; }

 private:
  HWND mParent;
  RECT mPosition;
  bool mActive = false;
};

// Records every event: its identifier and its arguments, first argument first.
class EventRecorder final : public prtwin::ComObject<IDispatch> {
 public:
  struct Event {
    DISPID id;
    std::vector<std::string> arguments;
  };

  const std::vector<Event>& Events() const { return mEvents; }

  HRESULT GetTypeInfoCount(UINT* count) override;
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override;

 private:
  std::vector<Event> mEvents;
};

// Advises `sink` on the control's default event interface; the cookie, 0 on failure.
DWORD AdviseEvents(IUnknown* control, IUnknown* sink);

// A property or method call through IDispatch by name; the result as text
// ("R8:42", see comtest::Describe's forms), or "failed 0x...".
std::string Get(IUnknown* control, const OLECHAR* name);
HRESULT Put(IUnknown* control, const OLECHAR* name, VARIANT value);
HRESULT Call(IUnknown* control, const OLECHAR* name, std::vector<VARIANT> arguments);

VARIANT R8(double value);
VARIANT I4(LONG value);
VARIANT Text(const char* text);
std::string Describe(const VARIANT& value);

}  // namespace activextest
