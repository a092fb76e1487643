// What every windowed control of the library does for its container: it is
// an embedded object that activates in place (creating its window under the
// site's window), draws itself into any device context, saves its state to
// a stream or a storage, fires its events through a connection point and
// names its class. A control kind adds its dual interface
// (DispatchingControl), its drawing, its mouse handling and its state.
#pragma once

#include <vector>

#include "event_point.h"
#include "prtwin/com.h"
#include "prtwin/winuser.h"
#include "sample_types.h"

namespace sample {

class ControlBase
    : public prtwin::ComObject<IOleObject, IOleInPlaceObject, IOleControl, IViewObject, IPersistStreamInit,
                               IPersistStorage, IConnectionPointContainer, IProvideClassInfo2> {
 public:
  // IOleObject
  HRESULT SetClientSite(IOleClientSite* site) override;
  HRESULT GetClientSite(IOleClientSite** site) override;
  HRESULT SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
  HRESULT Close(DWORD saveOption) override;
  HRESULT SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
  HRESULT GetMoniker(DWORD, DWORD, IMoniker** moniker) override;
  HRESULT InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
  HRESULT GetClipboardData(DWORD, IDataObject** data) override;
  HRESULT DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent, LPCRECT position) override;
  HRESULT EnumVerbs(IEnumOLEVERB** verbs) override;
  HRESULT Update() override { return S_OK; }
  HRESULT IsUpToDate() override { return S_OK; }
  HRESULT GetUserClassID(CLSID* clsid) override { return GetClassID(clsid); }
  HRESULT GetUserType(DWORD form, LPOLESTR* userType) override;
  HRESULT SetExtent(DWORD aspect, SIZEL* size) override;
  HRESULT GetExtent(DWORD aspect, SIZEL* size) override;
  HRESULT Advise(IAdviseSink*, DWORD* connection) override;
  HRESULT Unadvise(DWORD) override { return OLE_E_NOCONNECTION; }
  HRESULT EnumAdvise(IEnumSTATDATA** advise) override;
  HRESULT GetMiscStatus(DWORD aspect, DWORD* status) override;
  HRESULT SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

  // IOleInPlaceObject
  HRESULT GetWindow(HWND* window) override;
  HRESULT ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  HRESULT InPlaceDeactivate() override;
  HRESULT UIDeactivate() override { return S_OK; }
  HRESULT SetObjectRects(LPCRECT position, LPCRECT clip) override;
  HRESULT ReactivateAndUndo() override { return E_NOTIMPL; }

  // IOleControl
  HRESULT GetControlInfo(CONTROLINFO* info) override;
  HRESULT OnMnemonic(MSG*) override { return E_NOTIMPL; }
  HRESULT OnAmbientPropertyChange(DISPID) override { return S_OK; }
  HRESULT FreezeEvents(BOOL freeze) override;

  // IViewObject
  HRESULT Draw(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* targetDevice, HDC targetDC, HDC drawDC,
               LPCRECTL bounds, LPCRECTL windowBounds, BOOL (*keepDrawing)(ULONG_PTR), ULONG_PTR argument) override;
  HRESULT GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** colors) override;
  HRESULT Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
  HRESULT Unfreeze(DWORD) override { return E_NOTIMPL; }
  HRESULT SetAdvise(DWORD, DWORD, IAdviseSink*) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT GetAdvise(DWORD*, DWORD*, IAdviseSink**) override { return E_NOTIMPL; }

  // IPersistStreamInit and IPersistStorage (the state is the stream
  // "Contents" of the storage)
  HRESULT GetClassID(CLSID* clsid) override;
  HRESULT IsDirty() override { return mDirty ? S_OK : S_FALSE; }
  HRESULT Load(LPSTREAM stream) override;
  HRESULT Save(LPSTREAM stream, BOOL clearDirty) override;
  HRESULT GetSizeMax(ULARGE_INTEGER* size) override;
  HRESULT InitNew() override;
  HRESULT InitNew(IStorage* storage) override;
  HRESULT Load(IStorage* storage) override;
  HRESULT Save(IStorage* storage, BOOL sameAsLoad) override;
  HRESULT SaveCompleted(IStorage*) override;
  HRESULT HandsOffStorage() override { return S_OK; }

  // IConnectionPointContainer
  HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override;
  HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

  // IProvideClassInfo2
  HRESULT GetClassInfo(ITypeInfo** typeInfo) override;
  HRESULT GetGUID(DWORD kind, GUID* guid) override;

 protected:
  static constexpr const OLECHAR* kContentsStream = u"Contents";

  ControlBase(REFCLSID clsid, REFIID events, const char* windowClass);
  ~ControlBase() override;

  // The control's picture within `bounds` of `dc`.
  virtual void Paint(HDC dc, const RECT& bounds) = 0;
  // Mouse messages of the control's window, in its client coordinates.
  virtual void OnMouse(UINT message, POINT point) = 0;
  virtual void InitState() = 0;
  virtual HRESULT SaveState(IStream& stream) const = 0;
  virtual HRESULT LoadState(IStream& stream) = 0;
  virtual const OLECHAR* UserTypeName() const = 0;

  // A property changed: the state is dirty and the window shows it.
  void Changed();
  void Fire(DISPID event, std::vector<VARIANT> arguments) { mEventPoint.Fire(event, std::move(arguments)); }
  HWND Window() const { return mWindow; }

 private:
  static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HRESULT InPlaceActivate(IOleClientSite* site, HWND parent, LPCRECT position);
  bool RegisterWindowClass() const;

  CLSID mClassId;
  IID mEvents;
  const char* mWindowClass;
  prtwin::ComPtr<IOleClientSite> mClientSite;
  prtwin::ComPtr<IOleInPlaceSite> mInPlaceSite;
  HWND mWindow = nullptr;
  SIZEL mExtent{2540, 2540};  // HIMETRIC
  bool mDirty = false;
  EventPoint mEventPoint;
};

// A control kind's dual interface, answered through type information.
template <class Dual>
class DispatchingControl : public ControlBase, public Dual {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override { return ControlBase::QueryInterface(iid, object); }
  ULONG AddRef() override { return ControlBase::AddRef(); }
  ULONG Release() override { return ControlBase::Release(); }

  HRESULT GetTypeInfoCount(UINT* count) override {
    return mDispatch ? mDispatch->GetTypeInfoCount(count) : E_UNEXPECTED;
  }
  HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return mDispatch ? mDispatch->GetTypeInfo(index, locale, info) : E_UNEXPECTED;
  }
  HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override {
    return mDispatch ? mDispatch->GetIDsOfNames(iid, names, count, locale, ids) : E_UNEXPECTED;
  }
  HRESULT Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* argumentError) override {
    return mDispatch ? mDispatch->Invoke(member, iid, locale, flags, params, result, exception, argumentError)
                     : E_UNEXPECTED;
  }

  // False when the type information could not be built.
  bool Ready() const { return mDispatch != nullptr; }

 protected:
  DispatchingControl(REFCLSID clsid, REFIID events, const char* windowClass)
      : ControlBase(clsid, events, windowClass) {
    const prtwin::ComPtr<ITypeInfo> info = TypeInfoOf(Dual::kIid);
    if (info && SUCCEEDED(CreateStdDispatch(Unknown(), static_cast<Dual*>(this), info.Get(), mStdDispatch.Receive())))
      mDispatch = mStdDispatch.As<IDispatch>().Get();  // counts on this object: only the inner one is held
  }

  void* FindInterface(REFIID iid) override {
    if (IsEqualIID(iid, Dual::kIid) || IsEqualIID(iid, IID_IDispatch)) return static_cast<Dual*>(this);
    return ControlBase::FindInterface(iid);
  }

 private:
  prtwin::ComPtr<IUnknown> mStdDispatch;
  IDispatch* mDispatch = nullptr;
};

}  // namespace sample
