// What a container and a windowed control say to each other to put the
// control on a page: the object and its client site, in-place activation
// (the control creates its window under the site's window), control and
// control-site notifications, drawing into a device context, and saving the
// control's state to a stream or a storage.
#pragma once

#include "prtwin/com/dispatch.h"
#include "prtwin/com/storage.h"
#include "prtwin/winuser.h"

// HACCEL is a pointer to this incomplete type, so it is a handle that is passed around but never
// dereferenced, and it cannot be mixed up with other handle types.
struct HACCEL__;
typedef HACCEL__* HACCEL;
typedef MSG* LPMSG;
// These forward declarations let the interfaces below take pointers to types that have no
// definition here. Calling through such a pointer needs the full declaration.
struct LOGPALETTE;
struct DVTARGETDEVICE;
struct IMoniker;
struct IDataObject;
struct IAdviseSink;
struct IEnumOLEVERB;
struct IEnumSTATDATA;
struct IOleContainer;
struct IOleInPlaceActiveObject;
// IOleInPlaceActiveObject::ResizeBorder names IOleInPlaceUIWindow before its definition further
// down, so this forward declaration is required.
struct IOleInPlaceUIWindow;

// These are aliases, not new structs: a SIZEL is a SIZE and a RECTL is a RECT, so either can be
// passed where the other is asked for without conversion.
typedef SIZE SIZEL;
typedef POINT POINTL;
typedef RECT RECTL;
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;
typedef const RECTL* LPCRECTL;
// BORDERWIDTHS reuses RECT, but its four fields hold the border widths on each side, not
// coordinates.
typedef RECT BORDERWIDTHS;
typedef const RECT* LPCBORDERWIDTHS;
// HOLEMENU is a global-memory handle that the frame gets through SetMenu.
typedef HGLOBAL HOLEMENU;

// These are the item counts of six menu groups shared between container and object in InsertMenus.
struct OLEMENUGROUPWIDTHS {
  LONG width[6];
};

// These are container coordinates in floating point, the other half of
// IOleControlSite::TransformCoords.
struct POINTF {
  float x;
  float y;
};

// The caller sets cb to the size of this struct before GetWindowContext fills in the rest.
struct OLEINPLACEFRAMEINFO {
  UINT cb;
  BOOL fMDIApp;
  HWND hwndFrame;
  HACCEL haccel;
  UINT cAccelEntries;
};
typedef OLEINPLACEFRAMEINFO* LPOLEINPLACEFRAMEINFO;

// The control fills this in for GetControlInfo: hAccel holds cAccel accelerator entries describing
// the mnemonics it answers through OnMnemonic, and cb is the struct's size.
struct CONTROLINFO {
  ULONG cb;
  HACCEL hAccel;
  USHORT cAccel;
  DWORD dwFlags;
};

// Verbs.
constexpr LONG OLEIVERB_PRIMARY = 0;
// Negative verbs are the standard ones for DoVerb. OLEIVERB_PRIMARY (0) and positive values are
// the object's own, listed by EnumVerbs.
constexpr LONG OLEIVERB_SHOW = -1;
constexpr LONG OLEIVERB_OPEN = -2;
constexpr LONG OLEIVERB_HIDE = -3;
constexpr LONG OLEIVERB_UIACTIVATE = -4;
constexpr LONG OLEIVERB_INPLACEACTIVATE = -5;
constexpr LONG OLEIVERB_DISCARDUNDOSTATE = -6;

// These are the choices for IOleObject::Close.
constexpr DWORD OLECLOSE_SAVEIFDIRTY = 0;
constexpr DWORD OLECLOSE_NOSAVE = 1;
constexpr DWORD OLECLOSE_PROMPTSAVE = 2;

// The aspects are single bits, passed as `aspect` to GetExtent, SetExtent, Draw and GetMiscStatus.
constexpr DWORD DVASPECT_CONTENT = 1;
constexpr DWORD DVASPECT_THUMBNAIL = 2;
constexpr DWORD DVASPECT_ICON = 4;
constexpr DWORD DVASPECT_DOCPRINT = 8;

// These are the forms of name that GetUserType can return.
constexpr DWORD USERCLASSTYPE_FULL = 1;
constexpr DWORD USERCLASSTYPE_SHORT = 2;
constexpr DWORD USERCLASSTYPE_APPNAME = 3;

// GetMiscStatus combines these bits with OR. For example, SETCLIENTSITEFIRST | ACTIVATEWHENVISIBLE
// | INSIDEOUT gives 0x20000 | 0x100 | 0x80 = 0x20180.
constexpr DWORD OLEMISC_RECOMPOSEONRESIZE = 0x1;
constexpr DWORD OLEMISC_CANTLINKINSIDE = 0x10;
constexpr DWORD OLEMISC_INSIDEOUT = 0x80;
constexpr DWORD OLEMISC_ACTIVATEWHENVISIBLE = 0x100;
constexpr DWORD OLEMISC_RENDERINGISDEVICEINDEPENDENT = 0x200;
constexpr DWORD OLEMISC_INVISIBLEATRUNTIME = 0x400;
constexpr DWORD OLEMISC_ACTSLIKEBUTTON = 0x1000;
constexpr DWORD OLEMISC_ACTSLIKELABEL = 0x2000;
constexpr DWORD OLEMISC_NOUIACTIVATE = 0x4000;
constexpr DWORD OLEMISC_SETCLIENTSITEFIRST = 0x20000;

// TransformCoords takes one of POSITION or SIZE together with one direction. For example,
// XFORMCOORDS_SIZE | XFORMCOORDS_HIMETRICTOCONTAINER is 0x2 | 0x4 = 0x6.
constexpr DWORD XFORMCOORDS_POSITION = 0x1;
constexpr DWORD XFORMCOORDS_SIZE = 0x2;
constexpr DWORD XFORMCOORDS_HIMETRICTOCONTAINER = 0x4;
constexpr DWORD XFORMCOORDS_CONTAINERTOHIMETRIC = 0x8;

// OLE_S_USEREG (0x00040000) and OLEOBJ_S_INVALIDVERB (0x00040180) are not negative, so SUCCEEDED
// is true for them. A caller that compares against S_OK would treat these successes as errors.
constexpr HRESULT OLE_E_ADVISENOTSUPPORTED = HResult(0x80040003);
constexpr HRESULT OLE_E_NOCONNECTION = HResult(0x80040004);
constexpr HRESULT OLE_E_NOTRUNNING = HResult(0x80040005);
constexpr HRESULT OLE_E_BLANK = HResult(0x80040007);
constexpr HRESULT OLE_E_INVALIDRECT = HResult(0x8004000D);
constexpr HRESULT OLE_E_NOT_INPLACEACTIVE = HResult(0x80040010);
constexpr HRESULT OLE_S_USEREG = HResult(0x00040000);
constexpr HRESULT OLEOBJ_E_NOVERBS = HResult(0x80040180);
constexpr HRESULT OLEOBJ_S_INVALIDVERB = HResult(0x00040180);
constexpr HRESULT DV_E_LINDEX = HResult(0x80040068);
constexpr HRESULT DV_E_DVASPECT = HResult(0x8004006B);
constexpr HRESULT VIEW_E_DRAW = HResult(0x80040140);

inline constexpr IID IID_IOleObject = OleGuid(0x00000112);
inline constexpr IID IID_IOleInPlaceObject = OleGuid(0x00000113);
inline constexpr IID IID_IOleWindow = OleGuid(0x00000114);
inline constexpr IID IID_IOleInPlaceUIWindow = OleGuid(0x00000115);
inline constexpr IID IID_IOleInPlaceFrame = OleGuid(0x00000116);
inline constexpr IID IID_IOleInPlaceActiveObject = OleGuid(0x00000117);
inline constexpr IID IID_IOleClientSite = OleGuid(0x00000118);
inline constexpr IID IID_IOleInPlaceSite = OleGuid(0x00000119);
inline constexpr IID IID_IViewObject = OleGuid(0x0000010D);
inline constexpr IID IID_IPersist = OleGuid(0x0000010C);
inline constexpr IID IID_IPersistStorage = OleGuid(0x0000010A);
// IPersistStreamInit and the control identifiers fall outside the OleGuid family, so they are
// spelled out in full.
inline constexpr IID IID_IPersistStreamInit = {
    0x7FD52380, 0x4E07, 0x101B, {0xAE, 0x2D, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13}};
inline constexpr IID IID_IOleControl = {0xB196B288, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr IID IID_IOleControlSite = {
    0xB196B289, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr IID IID_IPropertyNotifySink = {
    0x9BFBBC02, 0xEFF1, 0x101A, {0x84, 0xED, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};

// This is the container's side of one embedded object. As with every interface here, the methods
// stay in published order because callers reach them by vtable slot, so inserting or reordering a
// method breaks binaries built elsewhere.
struct IOleClientSite : IUnknown {
  static constexpr const IID& kIid = IID_IOleClientSite;
  using Base = IUnknown;

  virtual HRESULT SaveObject() = 0;
  virtual HRESULT GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) = 0;
  virtual HRESULT GetContainer(IOleContainer** container) = 0;
  virtual HRESULT ShowObject() = 0;
  virtual HRESULT OnShowWindow(BOOL show) = 0;
  virtual HRESULT RequestNewObjectLayout() = 0;
};

struct IOleObject : IUnknown {
  static constexpr const IID& kIid = IID_IOleObject;
  using Base = IUnknown;

  virtual HRESULT SetClientSite(IOleClientSite* site) = 0;
  virtual HRESULT GetClientSite(IOleClientSite** site) = 0;
  virtual HRESULT SetHostNames(LPCOLESTR containerApp, LPCOLESTR containerObject) = 0;
  virtual HRESULT Close(DWORD saveOption) = 0;
  virtual HRESULT SetMoniker(DWORD which, IMoniker* moniker) = 0;
  virtual HRESULT GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) = 0;
  virtual HRESULT InitFromData(IDataObject* data, BOOL creation, DWORD reserved) = 0;
  virtual HRESULT GetClipboardData(DWORD reserved, IDataObject** data) = 0;
  // OLEIVERB_INPLACEACTIVATE makes the control create its window under `parent` at `position`.
  virtual HRESULT DoVerb(LONG verb, LPMSG message, IOleClientSite* site, LONG index, HWND parent,
                         LPCRECT position) = 0;
  virtual HRESULT EnumVerbs(IEnumOLEVERB** verbs) = 0;
  virtual HRESULT Update() = 0;
  virtual HRESULT IsUpToDate() = 0;
  virtual HRESULT GetUserClassID(CLSID* clsid) = 0;
  virtual HRESULT GetUserType(DWORD form, LPOLESTR* userType) = 0;
  virtual HRESULT SetExtent(DWORD aspect, SIZEL* size) = 0;  // HIMETRIC units
  virtual HRESULT GetExtent(DWORD aspect, SIZEL* size) = 0;
  virtual HRESULT Advise(IAdviseSink* sink, DWORD* connection) = 0;
  virtual HRESULT Unadvise(DWORD connection) = 0;
  virtual HRESULT EnumAdvise(IEnumSTATDATA** advise) = 0;
  // This returns the OLEMISC bits above for the given aspect.
  virtual HRESULT GetMiscStatus(DWORD aspect, DWORD* status) = 0;
  virtual HRESULT SetColorScheme(LOGPALETTE* palette) = 0;
};

// This is the common base of the in-place interfaces. A ComObject that implements
// IOleInPlaceObject also answers IOleWindow, because Match follows Base.
struct IOleWindow : IUnknown {
  static constexpr const IID& kIid = IID_IOleWindow;
  using Base = IUnknown;

  virtual HRESULT GetWindow(HWND* window) = 0;
  virtual HRESULT ContextSensitiveHelp(BOOL enterMode) = 0;
};

struct IOleInPlaceObject : IOleWindow {
  static constexpr const IID& kIid = IID_IOleInPlaceObject;
  using Base = IOleWindow;

  virtual HRESULT InPlaceDeactivate() = 0;
  virtual HRESULT UIDeactivate() = 0;
  // `position` is the object's full rectangle and `clip` is the part of it that is visible.
  virtual HRESULT SetObjectRects(LPCRECT position, LPCRECT clip) = 0;
  virtual HRESULT ReactivateAndUndo() = 0;
};

struct IOleInPlaceActiveObject : IOleWindow {
  static constexpr const IID& kIid = IID_IOleInPlaceActiveObject;
  using Base = IOleWindow;

  // The container calls this with each keyboard message while the object is UI-active, before its
  // own translation.
  virtual HRESULT TranslateAccelerator(LPMSG message) = 0;
  virtual HRESULT OnFrameWindowActivate(BOOL activate) = 0;
  virtual HRESULT OnDocWindowActivate(BOOL activate) = 0;
  virtual HRESULT ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window, BOOL frameWindow) = 0;
  virtual HRESULT EnableModeless(BOOL enable) = 0;
};

// The container's document window and frame, which an in-place object may
// ask for border space and menus; a panel offers neither.
struct IOleInPlaceUIWindow : IOleWindow {
  static constexpr const IID& kIid = IID_IOleInPlaceUIWindow;
  using Base = IOleWindow;

  virtual HRESULT GetBorder(LPRECT border) = 0;
  virtual HRESULT RequestBorderSpace(LPCBORDERWIDTHS widths) = 0;
  virtual HRESULT SetBorderSpace(LPCBORDERWIDTHS widths) = 0;
  virtual HRESULT SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR name) = 0;
};

struct IOleInPlaceFrame : IOleInPlaceUIWindow {
  static constexpr const IID& kIid = IID_IOleInPlaceFrame;
  using Base = IOleInPlaceUIWindow;

  virtual HRESULT InsertMenus(HMENU shared, OLEMENUGROUPWIDTHS* widths) = 0;
  virtual HRESULT SetMenu(HMENU shared, HOLEMENU descriptor, HWND activeObject) = 0;
  virtual HRESULT RemoveMenus(HMENU shared) = 0;
  virtual HRESULT SetStatusText(LPCOLESTR text) = 0;
  // This has the same signature as IOleInPlaceActiveObject::EnableModeless, so one override in a
  // class deriving from both fills both slots. TranslateAccelerator differs by its extra WORD and
  // stays separate.
  virtual HRESULT EnableModeless(BOOL enable) = 0;
  virtual HRESULT TranslateAccelerator(LPMSG message, WORD id) = 0;
};

struct IOleInPlaceSite : IOleWindow {
  static constexpr const IID& kIid = IID_IOleInPlaceSite;
  using Base = IOleWindow;

  // The control calls these on its site to become active in place: CanInPlaceActivate first, then
  // OnInPlaceActivate, then GetWindowContext for the frame, the document window and the
  // rectangles.
  virtual HRESULT CanInPlaceActivate() = 0;
  virtual HRESULT OnInPlaceActivate() = 0;
  virtual HRESULT OnUIActivate() = 0;
  // Either `frame` or `document` can come back null; a panel offers neither.
  virtual HRESULT GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                   LPRECT clip, LPOLEINPLACEFRAMEINFO frameInfo) = 0;
  virtual HRESULT Scroll(SIZE extent) = 0;
  virtual HRESULT OnUIDeactivate(BOOL undoable) = 0;
  virtual HRESULT OnInPlaceDeactivate() = 0;
  virtual HRESULT DiscardUndoState() = 0;
  virtual HRESULT DeactivateAndUndo() = 0;
  virtual HRESULT OnPosRectChange(LPCRECT position) = 0;
};

struct IOleControl : IUnknown {
  static constexpr const IID& kIid = IID_IOleControl;
  using Base = IUnknown;

  virtual HRESULT GetControlInfo(CONTROLINFO* info) = 0;
  virtual HRESULT OnMnemonic(MSG* message) = 0;
  // `id` is one of the DISPID_AMBIENT values, or DISPID_UNKNOWN when several changed at once.
  virtual HRESULT OnAmbientPropertyChange(DISPID id) = 0;
  // Calls to this nest: each TRUE needs a matching FALSE before events flow again.
  virtual HRESULT FreezeEvents(BOOL freeze) = 0;
};

struct IOleControlSite : IUnknown {
  static constexpr const IID& kIid = IID_IOleControlSite;
  using Base = IUnknown;

  virtual HRESULT OnControlInfoChanged() = 0;
  virtual HRESULT LockInPlaceActive(BOOL lock) = 0;
  virtual HRESULT GetExtendedControl(IDispatch** control) = 0;
  // Depending on the direction flag, `himetric` or `container` is the input and the other is the
  // output.
  virtual HRESULT TransformCoords(POINTL* himetric, POINTF* container, DWORD flags) = 0;
  virtual HRESULT TranslateAccelerator(MSG* message, DWORD modifiers) = 0;
  virtual HRESULT OnFocus(BOOL gotFocus) = 0;
  virtual HRESULT ShowPropertyFrame() = 0;
};

struct IViewObject : IUnknown {
  static constexpr const IID& kIid = IID_IViewObject;
  using Base = IUnknown;

  // Draws the object into `drawDC` within `bounds` (logical units of that
  // device context).
  virtual HRESULT Draw(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* targetDevice, HDC targetDC,
                       HDC drawDC, LPCRECTL bounds, LPCRECTL windowBounds, BOOL (*keepDrawing)(ULONG_PTR),
                       ULONG_PTR keepDrawingArgument) = 0;
  virtual HRESULT GetColorSet(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* targetDevice,
                              HDC targetDC, LOGPALETTE** colors) = 0;
  virtual HRESULT Freeze(DWORD aspect, LONG index, void* aspectInfo, DWORD* freeze) = 0;
  virtual HRESULT Unfreeze(DWORD freeze) = 0;
  virtual HRESULT SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) = 0;
  virtual HRESULT GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) = 0;
};

struct IPersist : IUnknown {
  static constexpr const IID& kIid = IID_IPersist;
  using Base = IUnknown;

  virtual HRESULT GetClassID(CLSID* clsid) = 0;
};

// A new object gets exactly one of InitNew or Load before any other use.
struct IPersistStreamInit : IPersist {
  static constexpr const IID& kIid = IID_IPersistStreamInit;
  using Base = IPersist;

  virtual HRESULT IsDirty() = 0;
  virtual HRESULT Load(LPSTREAM stream) = 0;
  // When clearDirty is TRUE, IsDirty returns S_FALSE afterwards until the next change.
  virtual HRESULT Save(LPSTREAM stream, BOOL clearDirty) = 0;
  virtual HRESULT GetSizeMax(ULARGE_INTEGER* size) = 0;
  virtual HRESULT InitNew() = 0;
};

struct IPersistStorage : IPersist {
  static constexpr const IID& kIid = IID_IPersistStorage;
  using Base = IPersist;

  virtual HRESULT IsDirty() = 0;
  virtual HRESULT InitNew(IStorage* storage) = 0;
  virtual HRESULT Load(IStorage* storage) = 0;
  virtual HRESULT Save(IStorage* storage, BOOL sameAsLoad) = 0;
  virtual HRESULT SaveCompleted(IStorage* storage) = 0;
  virtual HRESULT HandsOffStorage() = 0;
};

// The control calls these on sinks advised through its connection point for this interface.
// OnChanged with DISPID_UNKNOWN means several properties changed.
struct IPropertyNotifySink : IUnknown {
  static constexpr const IID& kIid = IID_IPropertyNotifySink;
  using Base = IUnknown;

  virtual HRESULT OnChanged(DISPID id) = 0;
  // S_OK allows the change to `id`; S_FALSE refuses it, and the control leaves the property as it
  // was.
  virtual HRESULT OnRequestEdit(DISPID id) = 0;
};
