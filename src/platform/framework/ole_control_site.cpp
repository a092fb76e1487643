/*
 * Hosts one ActiveX control inside a container's window: CreateControl makes the object, hands it
 * the client site before or after loading its state as the control asks, loads that state from a
 * CFile through a stream on global memory, connects the event and property-change sinks and
 * activates the control in place, keeping its window. XSiteInterfaces is the site's COM identity
 * and XEventSink receives events; each keeps a raw pointer back to the site, which the destructor
 * clears with Detach before releasing them so later calls from the control find no site. Teardown
 * runs in order: sinks off, object closed, client site cleared, window destroyed, references
 * dropped.
 */
#include "platform/framework/ole_control_site.h"

#include <climits>

#include "platform/framework/cwnd.h"
#include "platform/framework/mem_file.h"
#include "platform/framework/ole_control_container.h"
#include "prtwin/com/com_object.h"
#include "prtwin/com/ole_font.h"
#include "prtwin/com/type_info_records.h"

namespace {

using prtwin::ComPtr;

// HIMETRIC units are hundredths of a millimetre, 2540 to the inch, against 96 pixels to the inch,
// about 26.46 per pixel.
constexpr double kHimetricPerPixel = 2540.0 / 96.0;
constexpr LONGLONG kAmbientFontSize = 8 * 10000;  // 8 points, in units of 1/10000 point

// Rounds to the nearest unit: 100 pixels give 2645.83 + 0.5, so 2646.
LONG HimetricFromPixels(LONG pixels) { return static_cast<LONG>(pixels * kHimetricPerPixel + 0.5); }

// Clears the out pointer so the caller never reads a stale value.
HRESULT NoObject(void** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}

void SetBool(VARIANT* value, bool on) {
  value->vt = VT_BOOL;
  value->boolVal = on ? VARIANT_TRUE : VARIANT_FALSE;
}

void SetColor(VARIANT* value, COLORREF color) {
  value->vt = VT_I4;
  value->lVal = static_cast<LONG>(color);
}

bool SetAmbientFont(VARIANT* value) {
  FONTDESC description{sizeof(FONTDESC), const_cast<LPOLESTR>(u"Arial"), {}, 400, 0, FALSE, FALSE, FALSE};
  description.cySize.int64 = kAmbientFontSize;
  // On failure the variant stays as the caller initialised it and the property counts as not
  // found.
  if (FAILED(OleCreateFontIndirect(&description, IID_IFontDisp, reinterpret_cast<void**>(&value->pdispVal))))
    return false;
  value->vt = VT_DISPATCH;
  return true;
}

// The identifier of the object's default event interface.
bool EventInterfaceOf(IUnknown* object, IID& events) {
  // The class information's default source interface is asked first; the type information of the
  // default event interface is the fallback.
  if (const auto classInfo = ComPtr<IUnknown>(object).As<IProvideClassInfo2>())
    if (SUCCEEDED(classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events))) return true;
  const ComPtr<ITypeInfo> info = prtwin::DefaultEventTypeInfo(object);
  const prtwin::TypeAttrRecord attributes = prtwin::GetTypeAttrRecord(info.Get());
  if (attributes) events = attributes->guid;
  return static_cast<bool>(attributes);
}

}  // namespace

// The interfaces of the site itself, of one identity: client site, in-place
// site, control site, property change sink, and the ambient properties as
// IDispatch.
class COleControlSite::XSiteInterfaces final
    : public prtwin::ComObject<IOleClientSite, IOleInPlaceSite, IOleControlSite, IPropertyNotifySink, IDispatch> {
 public:
  // A raw pointer, no reference: the site owns this object, not the other way round.
  explicit XSiteInterfaces(COleControlSite* site) : mSite(site) {}
  void Detach() { mSite = nullptr; }

  // IOleClientSite: the runtime never writes its panels, so there is
  // nothing to save.
  HRESULT SaveObject() override { return S_OK; }
  // No moniker is given.
  HRESULT GetMoniker(DWORD, DWORD, IMoniker** moniker) override { return NoObject(reinterpret_cast<void**>(moniker)); }
  // No container object is offered, so the control cannot enumerate its neighbours.
  HRESULT GetContainer(IOleContainer** container) override {
    if (container) *container = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT ShowObject() override { return S_OK; }
  HRESULT OnShowWindow(BOOL) override { return S_OK; }
  HRESULT RequestNewObjectLayout() override { return E_NOTIMPL; }

  // IOleInPlaceSite
  HRESULT GetWindow(HWND* window) override {
    if (window == nullptr) return E_POINTER;
    *window = mSite ? mSite->GetContainerWindow() : nullptr;
    return *window ? S_OK : E_FAIL;
  }
  HRESULT ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  // A detached site refuses activation with S_FALSE.
  HRESULT CanInPlaceActivate() override { return mSite ? S_OK : S_FALSE; }
  HRESULT OnInPlaceActivate() override { return mSite ? S_OK : E_UNEXPECTED; }
  // Forwarded to the container, which first deactivates any other site holding the user interface.
  HRESULT OnUIActivate() override {
    if (mSite) mSite->OnUIActivate();
    return mSite ? S_OK : E_UNEXPECTED;
  }
  HRESULT GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position, LPRECT clip,
                           LPOLEINPLACEFRAMEINFO frameInfo) override;
  HRESULT Scroll(SIZE) override { return E_NOTIMPL; }
  HRESULT OnUIDeactivate(BOOL) override {
    if (mSite) mSite->OnUIDeactivate();
    return S_OK;
  }
  HRESULT OnInPlaceDeactivate() override { return S_OK; }
  HRESULT DiscardUndoState() override { return E_NOTIMPL; }
  HRESULT DeactivateAndUndo() override { return E_NOTIMPL; }
  // The control's rectangle is accepted as it asks and is applied back as both position and clip.
  HRESULT OnPosRectChange(LPCRECT position) override {
    if (position == nullptr) return E_INVALIDARG;
    if (mSite) mSite->OnPositionChange(*position);
    return mSite ? S_OK : E_UNEXPECTED;
  }

  // IOleControlSite
  HRESULT OnControlInfoChanged() override { return S_OK; }
  HRESULT LockInPlaceActive(BOOL) override { return S_OK; }
  HRESULT GetExtendedControl(IDispatch** control) override { return NoObject(reinterpret_cast<void**>(control)); }
  HRESULT TransformCoords(POINTL* himetric, POINTF* container, DWORD flags) override;
  // S_FALSE: the container translates no keys for the control.
  HRESULT TranslateAccelerator(MSG*, DWORD) override { return S_FALSE; }
  HRESULT OnFocus(BOOL) override { return S_OK; }
  HRESULT ShowPropertyFrame() override { return E_NOTIMPL; }

  // IPropertyNotifySink: every change and edit is welcome.
  HRESULT OnChanged(DISPID) override { return S_OK; }
  HRESULT OnRequestEdit(DISPID) override { return S_OK; }

  // IDispatch: the ambient properties, read only.
  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override { return NoObject(reinterpret_cast<void**>(info)); }
  // Every name is unknown: the ambient properties are reached only by their DISPID.
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID, DISPID* ids) override {
    for (UINT i = 0; ids && i < count; ++i) ids[i] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                 UINT*) override {
    // Only property reads are served; puts and method calls are reported as not found.
    if ((flags & DISPATCH_PROPERTYGET) == 0 || mSite == nullptr) return DISP_E_MEMBERNOTFOUND;
    if (result == nullptr) return E_POINTER;
    // Emptied first so a property that is not found leaves no value behind.
    VariantInit(result);
    return mSite->GetAmbientProperty(member, result) ? S_OK : DISP_E_MEMBERNOTFOUND;
  }

 private:
  COleControlSite* mSite;
};

HRESULT COleControlSite::XSiteInterfaces::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                                           LPRECT position, LPRECT clip,
                                                           LPOLEINPLACEFRAMEINFO frameInfo) {
  if (frame == nullptr || document == nullptr || position == nullptr || clip == nullptr) return E_POINTER;
  *frame = nullptr;  // a panel has no menus or tools to share
  *document = nullptr;
  if (mSite == nullptr) return E_UNEXPECTED;
  *position = mSite->GetRect();
  *clip = mSite->GetRect();
  if (frameInfo) {
    frameInfo->fMDIApp = FALSE;
    // The container window stands in as the frame window.
    frameInfo->hwndFrame = mSite->GetContainerWindow();
    frameInfo->haccel = nullptr;
    frameInfo->cAccelEntries = 0;
  }
  return S_OK;
}

// Converts at 96 pixels to the inch; when both flags are set, HIMETRIC-to-container wins.
HRESULT COleControlSite::XSiteInterfaces::TransformCoords(POINTL* himetric, POINTF* container, DWORD flags) {
  if (himetric == nullptr || container == nullptr) return E_POINTER;
  if (flags & XFORMCOORDS_HIMETRICTOCONTAINER) {
    // 2646 HIMETRIC become 2646 / 26.458, about 100.0 pixels.
    container->x = static_cast<float>(himetric->x / kHimetricPerPixel);
    container->y = static_cast<float>(himetric->y / kHimetricPerPixel);
    return S_OK;
  }
  if (flags & XFORMCOORDS_CONTAINERTOHIMETRIC) {
    // Rounded by adding 0.5: 100.0 pixels give 2646.
    himetric->x = static_cast<LONG>(container->x * kHimetricPerPixel + 0.5f);
    himetric->y = static_cast<LONG>(container->y * kHimetricPerPixel + 0.5f);
    return S_OK;
  }
  return E_INVALIDARG;
}

// The sink the control's events arrive at: its event interface, or any
// IDispatch call.
class COleControlSite::XEventSink final : public prtwin::ComObject<IDispatch> {
 public:
  // mEvents is the control's event interface, so a query for it yields this IDispatch.
  XEventSink(COleControlSite* site, REFIID events) : mSite(site), mEvents(events) {}
  void Detach() { mSite = nullptr; }

  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override { return NoObject(reinterpret_cast<void**>(info)); }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  // Every DISPID and call type reaches OnEvent and is answered S_OK, with any result emptied.
  HRESULT Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                 UINT*) override {
    if (result) VariantInit(result);
    if (mSite) mSite->OnEvent(member, params);
    return S_OK;
  }

 protected:
  // Answers the event IID on top of the interfaces ComObject knows.
  void* FindInterface(REFIID iid) override {
    if (IsEqualIID(iid, mEvents)) return static_cast<IDispatch*>(this);
    return ComObject::FindInterface(iid);
  }

 private:
  COleControlSite* mSite;
  IID mEvents;
};

// The COM side exists from the start so ClientSite can be handed out before the control is made.
COleControlSite::COleControlSite(COleControlContainer* container)
    : mContainer(container), mInterfaces(new XSiteInterfaces(this)) {}

COleControlSite::~COleControlSite() {
  DisconnectSinks();
  // Closed without saving, then told to drop its reference to the client site.
  if (mOleObject) {
    mOleObject->Close(OLECLOSE_NOSAVE);
    mOleObject->SetClientSite(nullptr);
  }
  // A window the control kept past Close would outlive the code that draws it.
  if (HWND window = GetWindow()) DestroyWindow(window);
  // Detached before release, so a control still holding the interfaces reaches no site.
  mInterfaces->Detach();
  mInterfaces->Release();
  mOleObject.Reset();
  mObject.Reset();
  // The window's back pointer is cleared only if it still names this site.
  if (mWndCtrl && mWndCtrl->mControlSite == this) mWndCtrl->mControlSite = nullptr;
}

// The window name and id are not used here; on failure the site is not attached to the window and
// the container lets it go.
HRESULT COleControlSite::CreateControl(CWnd* control, REFCLSID clsid, const char*, DWORD style, const RECT& rect,
                                       UINT, CFile* persist, bool storage) {
  mWndCtrl = control;
  mRect = rect;
  HRESULT hr = CreateOrLoad(clsid, persist, storage);
  if (SUCCEEDED(hr)) {
    ConnectSinks();
    hr = ActivateInPlace(style);
  }
  // The window learns its site only once the control is made and active.
  if (SUCCEEDED(hr) && mWndCtrl) mWndCtrl->mControlSite = this;
  return hr;
}

// Null once the control's window has been destroyed elsewhere.
HWND COleControlSite::GetWindow() const { return mWindow && IsWindow(mWindow) ? mWindow : nullptr; }

HWND COleControlSite::GetContainerWindow() const {
  const CWnd* window = mContainer ? mContainer->GetWindow() : nullptr;
  return window ? window->GetHandle() : nullptr;
}

// Reached from the container when another site takes the user interface.
void COleControlSite::UIDeactivate() {
  if (const auto inPlace = mObject.As<IOleInPlaceObject>()) inPlace->UIDeactivate();
}

// Events are ignored here.
void COleControlSite::OnEvent(DISPID, DISPPARAMS*) {}

// Answers the properties a control commonly reads: run mode, live UI, system window colours, the
// user's locale and an 8-point Arial font; any other id reports false, which Invoke turns into
// DISP_E_MEMBERNOTFOUND.
bool COleControlSite::GetAmbientProperty(DISPID id, VARIANT* value) {
  switch (id) {
    case DISPID_AMBIENT_USERMODE: SetBool(value, true); return true;
    case DISPID_AMBIENT_UIDEAD: SetBool(value, false); return true;
    case DISPID_AMBIENT_BACKCOLOR: SetColor(value, GetSysColor(COLOR_WINDOW)); return true;
    case DISPID_AMBIENT_FORECOLOR: SetColor(value, GetSysColor(COLOR_WINDOWTEXT)); return true;
    case DISPID_AMBIENT_LOCALEID:
      value->vt = VT_I4;
      value->lVal = static_cast<LONG>(GetUserDefaultLCID());
      return true;
    case DISPID_AMBIENT_FONT: return SetAmbientFont(value);
    default: return false;
  }
}

void COleControlSite::OnUIActivate() {
  if (mContainer) mContainer->OnUIActivate(this);
}

void COleControlSite::OnUIDeactivate() {
  if (mContainer) mContainer->OnUIDeactivate(this);
}

void COleControlSite::OnPositionChange(const RECT& rect) {
  mRect = rect;
  // The new rectangle serves as both position and clip.
  if (const auto inPlace = mObject.As<IOleInPlaceObject>()) inPlace->SetObjectRects(&mRect, &mRect);
}

// No object is made here: the out pointer is nulled and the class is reported as not registered,
// so CreateOrLoad stops at this step.
HRESULT COleControlSite::CreateObject(REFCLSID, IUnknown** object) {
  if (object) *object = nullptr;
  return REGDB_E_CLASSNOTREG;
}

IOleClientSite* COleControlSite::ClientSite() const { return mInterfaces; }

// A control marked OLEMISC_SETCLIENTSITEFIRST gets the client site before its state loads, so it
// can read ambient properties while loading; others get it after. A failed GetMiscStatus counts as
// not site-first.
HRESULT COleControlSite::CreateOrLoad(REFCLSID clsid, CFile* persist, bool storage) {
  HRESULT hr = CreateObject(clsid, mObject.Receive());
  if (SUCCEEDED(hr)) mOleObject = mObject.As<IOleObject>();
  // A failed creation returns its own HRESULT; an object without IOleObject gives E_NOINTERFACE.
  if (!mOleObject) return FAILED(hr) ? hr : E_NOINTERFACE;
  DWORD status = 0;
  const bool siteFirst =
      SUCCEEDED(mOleObject->GetMiscStatus(DVASPECT_CONTENT, &status)) && (status & OLEMISC_SETCLIENTSITEFIRST);
  if (siteFirst) mOleObject->SetClientSite(ClientSite());
  hr = CreateOrLoadState(persist, storage);
  if (SUCCEEDED(hr) && !siteFirst) hr = mOleObject->SetClientSite(ClientSite());
  return hr;
}

HRESULT COleControlSite::CreateOrLoadState(CFile* persist, bool storage) {
  // State kept in storage is not supported; only a stream is read.
  return storage ? STG_E_INVALIDFUNCTION : LoadStream(persist);
}

HRESULT COleControlSite::LoadStream(CFile* persist) {
  const auto streamInit = mObject.As<IPersistStreamInit>();
  // With no stored state the control starts fresh through InitNew when it can, otherwise nothing
  // is done.
  if (persist == nullptr || persist->GetLength() == 0) return streamInit ? streamInit->InitNew() : S_OK;
  if (!streamInit) return E_NOINTERFACE;  // stored state the control cannot take
  HGLOBAL memory = nullptr;
  HRESULT hr = CopyToGlobalMemory(*persist, memory);
  ComPtr<IStream> stream;
  // TRUE hands the memory to the stream, which frees it; it is freed by hand only when no stream
  // came about.
  if (SUCCEEDED(hr)) hr = CreateStreamOnHGlobal(memory, TRUE, stream.Receive());
  if (FAILED(hr)) {
    if (memory) GlobalFree(memory);
    return hr;
  }
  return streamInit->Load(stream.Get());
}

// Files over INT_MAX bytes are refused as out of memory, so the length fits Read's UINT count. The
// file is read from its start and rewound afterwards; a short read, say 8 bytes of 10, frees the
// memory and gives STG_E_READFAULT.
HRESULT COleControlSite::CopyToGlobalMemory(CFile& file, HGLOBAL& memory) {
  memory = nullptr;
  const uint64_t length = file.GetLength();
  if (length == 0) return S_OK;
  if (length > INT_MAX) return E_OUTOFMEMORY;
  memory = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(length));
  void* bytes = memory ? GlobalLock(memory) : nullptr;
  if (bytes == nullptr) {
    if (memory) GlobalFree(memory);
    memory = nullptr;
    return E_OUTOFMEMORY;
  }
  file.SeekToBegin();
  const UINT read = file.Read(bytes, static_cast<UINT>(length));
  GlobalUnlock(memory);
  file.SeekToBegin();
  if (read == length) return S_OK;
  GlobalFree(memory);
  memory = nullptr;
  return STG_E_READFAULT;
}

// Both connections are optional: a point whose Advise fails is reset, so DisconnectSinks does not
// unadvise it.
void COleControlSite::ConnectSinks() {
  const auto container = mObject.As<IConnectionPointContainer>();
  if (!container) return;
  IID events{};
  if (EventInterfaceOf(mObject.Get(), events) &&
      SUCCEEDED(container->FindConnectionPoint(events, mEventPoint.Receive())) && mEventPoint) {
    // The sink's reference is the site's until DisconnectSinks releases it, even when Advise
    // fails.
    mEventSink = new XEventSink(this, events);
    if (FAILED(mEventPoint->Advise(static_cast<IDispatch*>(mEventSink), &mEventCookie))) mEventPoint.Reset();
  }
  // The site's own interfaces serve as the property-change sink.
  if (SUCCEEDED(container->FindConnectionPoint(IID_IPropertyNotifySink, mPropertyPoint.Receive())) &&
      mPropertyPoint && FAILED(mPropertyPoint->Advise(static_cast<IPropertyNotifySink*>(mInterfaces), &mPropertyCookie)))
    mPropertyPoint.Reset();
}

void COleControlSite::DisconnectSinks() {
  // Unadvised before the points are reset, while their cookies still apply.
  if (mEventPoint) mEventPoint->Unadvise(mEventCookie);
  if (mPropertyPoint) mPropertyPoint->Unadvise(mPropertyCookie);
  mEventPoint.Reset();
  mPropertyPoint.Reset();
  if (mEventSink) {
    // Detached before release, so an event already on its way finds no site.
    mEventSink->Detach();
    mEventSink->Release();
    mEventSink = nullptr;
  }
}

HRESULT COleControlSite::ActivateInPlace(DWORD style) {
  // The extent is the rectangle in HIMETRIC: 200 by 100 pixels give 5292 by 2646.
  SIZEL extent{HimetricFromPixels(mRect.right - mRect.left), HimetricFromPixels(mRect.bottom - mRect.top)};
  mOleObject->SetExtent(DVASPECT_CONTENT, &extent);
  const HRESULT hr = mOleObject->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, ClientSite(), 0, GetContainerWindow(), &mRect);
  if (FAILED(hr)) return hr;
  const auto inPlace = mObject.As<IOleInPlaceObject>();
  HWND window = nullptr;
  // Only a control that creates its own window can be hosted; without one activation fails.
  if (!inPlace || FAILED(inPlace->GetWindow(&window)) || !IsWindow(window)) return E_FAIL;  // no window to show
  mWindow = window;
  // SW_SHOWNA shows the control without activating it; without WS_VISIBLE it is hidden.
  ShowWindow(mWindow, (style & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE);
  return S_OK;
}
