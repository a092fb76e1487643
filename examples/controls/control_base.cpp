/*
 * Implements the container-facing side shared by every control: embedding, in-place activation,
 * drawing, persistence, events and class information. The derived control supplies its picture,
 * mouse handling, state and user type name through pure virtual hooks. In-place activation creates
 * a child window whose user data points back to the control; `WindowProc` uses that pointer to
 * route messages to `HandleMessage`, which calls `Paint` and `OnMouse`. Stream and storage
 * persistence both end in `SaveState` and `LoadState`, and `mDirty` tracks unsaved changes between
 * them. Each control and the module-wide `gLiveObjects` count go up in the constructor and down in
 * the destructor.
 */
#include "control_base.h"

#include <cstring>
#include <set>
#include <string>

#include "module_state.h"

namespace sample {

namespace {

// HIMETRIC units per pixel at 96 pixels per inch: 2540 per inch divided by 96, about 26.46.
constexpr double kHimetricPerPixel = 2540.0 / 96.0;
// Status flags reported only for the content aspect by `GetMiscStatus`.
constexpr DWORD kMiscStatus = OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE | OLEMISC_INSIDEOUT |
                              OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST;
constexpr DWORD kReadContents = STGM_READ | STGM_SHARE_EXCLUSIVE;
// `STGM_CREATE` replaces an existing Contents stream on each storage save.
constexpr DWORD kWriteContents = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

// The window classes this library registered; unregistered when it is
// unloaded, so no class keeps a procedure the process no longer has.
class WindowClasses {
 public:
  // Runs when the library is unloaded and unregisters only the classes that were actually
  // registered.
  ~WindowClasses() {
    for (const std::string& name : mNames) UnregisterClassA(name.c_str(), ModuleInstance());
  }
  bool Register(const char* name, WNDPROC procedure) {
    // A class already registered counts as success, so every control of a kind shares one window
    // class.
    if (mNames.contains(name)) return true;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ModuleInstance();
    windowClass.lpszClassName = name;
    // A failed registration is not recorded, so the destructor never unregisters a class it does
    // not own.
    if (RegisterClassA(&windowClass) == 0) return false;
    mNames.insert(name);
    return true;
  }

 private:
  std::set<std::string> mNames;
};

WindowClasses gWindowClasses;

// Rounds to the nearest unit, e.g. 100 pixels give 2645.8 + 0.5, truncated to 2646.
LONG HimetricFromPixels(LONG pixels) { return static_cast<LONG>(pixels * kHimetricPerPixel + 0.5); }

// Clears any out pointer before refusing, so the caller never reads an uninitialised interface.
HRESULT NotSupportedOut(void** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}

}  // namespace

// The event point is given this object as its container; the constructor adds one to the
// live-object count.
ControlBase::ControlBase(REFCLSID clsid, REFIID events, const char* windowClass)
    : mClassId(clsid), mEvents(events), mWindowClass(windowClass), mEventPoint(*this, events) {
  ++gLiveObjects;
}

ControlBase::~ControlBase() {
  if (mWindow) {
    // User data is cleared before the window is destroyed, so messages sent during destruction go
    // to `DefWindowProcA` and not to a control being torn down.
    SetWindowLongPtrA(mWindow, GWLP_USERDATA, 0);
    DestroyWindow(mWindow);
  }
  --gLiveObjects;
}

// `mDirty` is set even without a window; the repaint happens only when one exists.
void ControlBase::Changed() {
  mDirty = true;
  if (mWindow) InvalidateRect(mWindow, nullptr, TRUE);
}

// --- IOleObject -------------------------------------------------------------

HRESULT ControlBase::SetClientSite(IOleClientSite* site) {
  // Replaces any earlier site, and a null argument drops it.
  mClientSite = prtwin::ComPtr<IOleClientSite>(site);
  return S_OK;
}

HRESULT ControlBase::GetClientSite(IOleClientSite** site) {
  if (site == nullptr) return E_POINTER;
  *site = mClientSite.Get();
  // The caller receives its own reference, or null when no site is set.
  if (*site) (*site)->AddRef();
  return S_OK;
}

HRESULT ControlBase::Close(DWORD saveOption) {
  // The window is taken down first; the site is asked to save only for `OLECLOSE_SAVEIFDIRTY` with
  // unsaved changes.
  InPlaceDeactivate();
  if (saveOption == OLECLOSE_SAVEIFDIRTY && mDirty && mClientSite) mClientSite->SaveObject();
  return S_OK;
}

HRESULT ControlBase::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
  return NotSupportedOut(reinterpret_cast<void**>(moniker));
}

HRESULT ControlBase::GetClipboardData(DWORD, IDataObject** data) {
  return NotSupportedOut(reinterpret_cast<void**>(data));
}

HRESULT ControlBase::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent, LPCRECT position) {
  switch (verb) {
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
    case OLEIVERB_INPLACEACTIVATE:
    // Showing, primary and both activation verbs all create or show the in-place window.
    case OLEIVERB_UIACTIVATE: return InPlaceActivate(site, parent, position);
    case OLEIVERB_HIDE:
      if (mWindow) ShowWindow(mWindow, SW_HIDE);
      return S_OK;
    // Unknown negative verbs give `E_NOTIMPL`; unknown positive ones give `OLEOBJ_S_INVALIDVERB`.
    default: return verb < 0 ? E_NOTIMPL : OLEOBJ_S_INVALIDVERB;
  }
}

HRESULT ControlBase::EnumVerbs(IEnumOLEVERB** verbs) { return NotSupportedOut(reinterpret_cast<void**>(verbs)); }

HRESULT ControlBase::GetUserType(DWORD, LPOLESTR* userType) {
  if (userType == nullptr) return E_POINTER;
  const std::u16string_view name = UserTypeName();
  *userType = static_cast<LPOLESTR>(CoTaskMemAlloc((name.size() + 1) * sizeof(OLECHAR)));
  if (*userType == nullptr) return E_OUTOFMEMORY;
  std::memcpy(*userType, name.data(), name.size() * sizeof(OLECHAR));
  (*userType)[name.size()] = 0;
  return S_OK;
}

HRESULT ControlBase::SetExtent(DWORD aspect, SIZEL* size) {
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (size == nullptr) return E_POINTER;
  // Stored as given; `InPlaceActivate` overwrites it from the window's pixel size once a window
  // exists.
  mExtent = *size;
  return S_OK;
}

HRESULT ControlBase::GetExtent(DWORD aspect, SIZEL* size) {
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (size == nullptr) return E_POINTER;
  *size = mExtent;
  return S_OK;
}

HRESULT ControlBase::Advise(IAdviseSink*, DWORD* connection) {
  if (connection) *connection = 0;
  // No advise sinks are kept, so the connection comes back as 0.
  return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT ControlBase::EnumAdvise(IEnumSTATDATA** advise) { return NotSupportedOut(reinterpret_cast<void**>(advise)); }

HRESULT ControlBase::GetMiscStatus(DWORD aspect, DWORD* status) {
  if (status == nullptr) return E_POINTER;
  *status = aspect == DVASPECT_CONTENT ? kMiscStatus : 0;
  return S_OK;
}

// --- in-place activation ----------------------------------------------------------

bool ControlBase::RegisterWindowClass() const { return gWindowClasses.Register(mWindowClass, &WindowProc); }

HRESULT ControlBase::InPlaceActivate(IOleClientSite* site, HWND parent, LPCRECT position) {
  // A site passed here is adopted only when none was set; an existing site is kept.
  if (site && !mClientSite) mClientSite = prtwin::ComPtr<IOleClientSite>(site);
  // With no position, the rectangle starts at the origin and takes its width and height from
  // `mExtent`.
  RECT rect = position ? *position : RECT{0, 0, mExtent.cx, mExtent.cy};
  // With a window already present, activation only shows it and moves it to the new position, if
  // one is given.
  if (mWindow) {
    ShowWindow(mWindow, SW_SHOW);
    return position ? SetObjectRects(position, position) : S_OK;
  }
  // The site says where the window goes and under which window.
  const prtwin::ComPtr<IOleInPlaceSite> inPlace = mClientSite.As<IOleInPlaceSite>();
  if (inPlace) {
    // A site that refuses activation gets no window.
    if (inPlace->CanInPlaceActivate() != S_OK) return E_FAIL;
    inPlace->OnInPlaceActivate();
    HWND siteWindow = nullptr;
    // The site's own window, when it has one, replaces the `parent` argument.
    if (SUCCEEDED(inPlace->GetWindow(&siteWindow)) && siteWindow) parent = siteWindow;
    IOleInPlaceFrame* frame = nullptr;
    IOleInPlaceUIWindow* document = nullptr;
    RECT clip{};
    OLEINPLACEFRAMEINFO frameInfo{sizeof(OLEINPLACEFRAMEINFO), FALSE, nullptr, nullptr, 0};
    // A successful `GetWindowContext` overwrites `rect` with the site's position; the frame and
    // document are released straight away because nothing else uses them.
    if (SUCCEEDED(inPlace->GetWindowContext(&frame, &document, &rect, &clip, &frameInfo))) {
      if (frame) frame->Release();
      if (document) document->Release();
    }
  }
  if (parent == nullptr || !RegisterWindowClass()) return E_FAIL;
  // `this` travels as the creation parameter, and `WindowProc` stores it at `WM_NCCREATE`.
  mWindow = CreateWindowExA(0, mWindowClass, "", WS_CHILD | WS_VISIBLE, rect.left, rect.top, rect.right - rect.left,
                            rect.bottom - rect.top, parent, nullptr, ModuleInstance(), this);
  if (mWindow == nullptr) {
    // Balances the earlier `OnInPlaceActivate` so the site is not left believing the control is
    // active.
    if (inPlace) inPlace->OnInPlaceDeactivate();
    return E_FAIL;
  }
  // The extent now follows the real window size, converted from pixels to HIMETRIC.
  mExtent = {HimetricFromPixels(rect.right - rect.left), HimetricFromPixels(rect.bottom - rect.top)};
  // Set only on success, so `InPlaceDeactivate` notifies the site only after a completed
  // activation.
  mInPlaceSite = inPlace;
  return S_OK;
}

HRESULT ControlBase::GetWindow(HWND* window) {
  if (window == nullptr) return E_POINTER;
  *window = mWindow;
  // The out value is written even when no window exists, in which case it is null and the result
  // is `E_FAIL`.
  return mWindow ? S_OK : E_FAIL;
}

HRESULT ControlBase::InPlaceDeactivate() {
  // Calling this without a window does nothing, so `Close` and repeated deactivation are harmless.
  if (mWindow == nullptr) return S_OK;
  HWND window = mWindow;
  // The member is cleared before destruction, so nothing run during `DestroyWindow` finds the old
  // handle through `Window()`.
  mWindow = nullptr;
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  DestroyWindow(window);
  if (mInPlaceSite) mInPlaceSite->OnInPlaceDeactivate();
  mInPlaceSite.Reset();
  return S_OK;
}

HRESULT ControlBase::SetObjectRects(LPCRECT position, LPCRECT) {
  if (position == nullptr) return E_INVALIDARG;
  if (mWindow == nullptr) return OLE_E_NOT_INPLACEACTIVE;
  MoveWindow(mWindow, position->left, position->top, position->right - position->left,
             position->bottom - position->top, TRUE);
  return S_OK;
}

LRESULT ControlBase::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* control = reinterpret_cast<ControlBase*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // Messages that arrive before `WM_NCCREATE`, or after user data is cleared, have no control and
  // go to the default procedure.
  if (control == nullptr || message == WM_NCCREATE) return DefWindowProcA(window, message, wParam, lParam);
  return control->HandleMessage(window, message, wParam, lParam);
}

LRESULT ControlBase::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Reports the background as erased so it is not cleared before `WM_PAINT`, which would
    // flicker.
    case WM_ERASEBKGND: return 1;  // Paint covers every pixel
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(window, &paint);
      RECT client{};
      GetClientRect(window, &client);
      if (dc) Paint(dc, client);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
      // Capture keeps moves and the button-up coming while the pointer is dragged outside the
      // window.
      if (message == WM_LBUTTONDOWN) SetCapture(window);
      // Moves without the left button held are ignored, so only dragging reaches `OnMouse`.
      if (message == WM_MOUSEMOVE && (wParam & MK_LBUTTON) == 0) return 0;
      if (message == WM_LBUTTONUP) ReleaseCapture();
      // The `SHORT` casts keep coordinates negative when a captured pointer lies left of or above
      // the window.
      OnMouse(message, POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
      return 0;
    }
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

// --- IOleControl -----------------------------------------------------------------

HRESULT ControlBase::GetControlInfo(CONTROLINFO* info) {
  if (info == nullptr) return E_POINTER;
  info->hAccel = nullptr;
  info->cAccel = 0;
  info->dwFlags = 0;
  return S_OK;
}

HRESULT ControlBase::FreezeEvents(BOOL freeze) {
  mEventPoint.Freeze(freeze != FALSE);
  return S_OK;
}

// --- IViewObject --------------------------------------------------------------------

HRESULT ControlBase::Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC drawDC, LPCRECTL bounds, LPCRECTL,
                          BOOL (*)(ULONG_PTR), ULONG_PTR) {
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (drawDC == nullptr || bounds == nullptr) return E_INVALIDARG;
  // The `RECTL` bounds are passed on as a `RECT`; the target device, the window bounds and the
  // continue callback are ignored.
  Paint(drawDC, *bounds);
  return S_OK;
}

HRESULT ControlBase::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** colors) {
  if (colors) *colors = nullptr;
  return S_FALSE;  // drawn in true colours, no palette
}

// --- persistence ------------------------------------------------------------------------

HRESULT ControlBase::GetClassID(CLSID* clsid) {
  if (clsid == nullptr) return E_POINTER;
  *clsid = mClassId;
  return S_OK;
}

HRESULT ControlBase::Load(LPSTREAM stream) {
  if (stream == nullptr) return E_POINTER;
  const HRESULT hr = LoadState(*stream);
  if (FAILED(hr)) return hr;
  // `Changed` repaints with the loaded state, then the dirty flag is cleared because the state
  // matches the stream.
  Changed();
  mDirty = false;
  return S_OK;
}

HRESULT ControlBase::Save(LPSTREAM stream, BOOL clearDirty) {
  if (stream == nullptr) return E_POINTER;
  const HRESULT hr = SaveState(*stream);
  // The dirty flag is cleared only when asked and only after a successful save.
  if (SUCCEEDED(hr) && clearDirty) mDirty = false;
  return hr;
}

HRESULT ControlBase::GetSizeMax(ULARGE_INTEGER* size) {
  if (size == nullptr) return E_POINTER;
  prtwin::ComPtr<IStream> measure;
  // The size is measured by saving into a temporary memory stream, so it is exact and costs one
  // full save.
  HRESULT hr = CreateStreamOnHGlobal(nullptr, TRUE, measure.Receive());
  if (SUCCEEDED(hr)) hr = SaveState(*measure.Get());
  STATSTG statistics{};
  if (SUCCEEDED(hr)) hr = measure->Stat(&statistics, STATFLAG_NONAME);
  if (SUCCEEDED(hr)) *size = statistics.cbSize;
  return hr;
}

HRESULT ControlBase::InitNew() {
  InitState();
  Changed();
  // A fresh state counts as clean even though `Changed` just marked it dirty.
  mDirty = false;
  return S_OK;
}

HRESULT ControlBase::InitNew(IStorage* storage) { return storage ? InitNew() : E_POINTER; }

HRESULT ControlBase::Load(IStorage* storage) {
  if (storage == nullptr) return E_POINTER;
  prtwin::ComPtr<IStream> contents;
  const HRESULT hr = storage->OpenStream(kContentsStream, nullptr, kReadContents, 0, contents.Receive());
  // The state lives in the "Contents" stream; a missing stream returns the storage's error
  // unchanged.
  return SUCCEEDED(hr) ? Load(contents.Get()) : hr;
}

HRESULT ControlBase::Save(IStorage* storage, BOOL) {
  if (storage == nullptr) return E_POINTER;
  prtwin::ComPtr<IStream> contents;
  HRESULT hr = storage->CreateStream(kContentsStream, kWriteContents, 0, 0, contents.Receive());
  if (SUCCEEDED(hr)) hr = SaveState(*contents.Get());
  // The class ID is written only after the state has been saved.
  if (SUCCEEDED(hr)) hr = WriteClassStg(storage, mClassId);
  return hr;
}

HRESULT ControlBase::SaveCompleted(IStorage*) {
  mDirty = false;
  return S_OK;
}

// --- events and class ------------------------------------------------------------------

HRESULT ControlBase::EnumConnectionPoints(IEnumConnectionPoints** points) {
  // The enumerator lists exactly one connection point, the control's event point.
  return EnumerateOnePoint(&mEventPoint, points);
}

HRESULT ControlBase::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
  if (point == nullptr) return E_POINTER;
  *point = nullptr;
  // Only the control's own event interface is found; any other IID gets `CONNECT_E_NOCONNECTION`.
  if (!IsEqualIID(iid, mEvents)) return CONNECT_E_NOCONNECTION;
  *point = &mEventPoint;
  // The reference handed out belongs to the caller.
  mEventPoint.AddRef();
  return S_OK;
}

HRESULT ControlBase::GetClassInfo(ITypeInfo** typeInfo) {
  if (typeInfo == nullptr) return E_POINTER;
  *typeInfo = TypeInfoOf(mClassId).Detach();
  return *typeInfo ? S_OK : E_FAIL;
}

HRESULT ControlBase::GetGUID(DWORD kind, GUID* guid) {
  if (guid == nullptr) return E_POINTER;
  // Only the default source interface kind is answered, and it is the event IID.
  if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) return E_INVALIDARG;
  *guid = mEvents;
  return S_OK;
}

}  // namespace sample
