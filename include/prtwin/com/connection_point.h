// Events: a control offers connection points (one per outgoing interface,
// usually its event dispinterface); a container advises its sink on one and
// receives the control's events as IDispatch::Invoke calls. IProvideClassInfo
// names the control's class, from which the event interface is found.
#pragma once

#include "prtwin/com/com_ptr.h"
#include "prtwin/com/dispatch.h"
#include "prtwin/com/type_info.h"

struct IConnectionPoint;

struct CONNECTDATA {
  IUnknown* pUnk;
  DWORD dwCookie;
};

constexpr HRESULT CONNECT_E_NOCONNECTION = HResult(0x80040200);
constexpr HRESULT CONNECT_E_ADVISELIMIT = HResult(0x80040201);
constexpr HRESULT CONNECT_E_CANNOTCONNECT = HResult(0x80040202);

constexpr DWORD GUIDKIND_DEFAULT_SOURCE_DISP_IID = 1;

inline constexpr IID IID_IConnectionPointContainer = {
    0xB196B284, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr IID IID_IEnumConnectionPoints = {
    0xB196B285, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr IID IID_IConnectionPoint = {
    0xB196B286, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr IID IID_IEnumConnections = {
    0xB196B287, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr IID IID_IProvideClassInfo = {
    0xB196B283, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr IID IID_IProvideClassInfo2 = {
    0xA6BC3AC0, 0xDBAA, 0x11CE, {0x9D, 0xE3, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51}};

struct IEnumConnections : IUnknown {
  static constexpr const IID& kIid = IID_IEnumConnections;
  using Base = IUnknown;

  virtual HRESULT Next(ULONG count, CONNECTDATA* connections, ULONG* fetched) = 0;
  virtual HRESULT Skip(ULONG count) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumConnections** clone) = 0;
};

struct IEnumConnectionPoints : IUnknown {
  static constexpr const IID& kIid = IID_IEnumConnectionPoints;
  using Base = IUnknown;

  virtual HRESULT Next(ULONG count, IConnectionPoint** points, ULONG* fetched) = 0;
  virtual HRESULT Skip(ULONG count) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumConnectionPoints** clone) = 0;
};

struct IConnectionPointContainer : IUnknown {
  static constexpr const IID& kIid = IID_IConnectionPointContainer;
  using Base = IUnknown;

  virtual HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) = 0;
  virtual HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) = 0;
};

struct IConnectionPoint : IUnknown {
  static constexpr const IID& kIid = IID_IConnectionPoint;
  using Base = IUnknown;

  virtual HRESULT GetConnectionInterface(IID* iid) = 0;
  virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) = 0;
  virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
  virtual HRESULT Unadvise(DWORD cookie) = 0;
  virtual HRESULT EnumConnections(IEnumConnections** connections) = 0;
};

struct IProvideClassInfo : IUnknown {
  static constexpr const IID& kIid = IID_IProvideClassInfo;
  using Base = IUnknown;

  // The type information of the object's class (TKIND_COCLASS).
  virtual HRESULT GetClassInfo(ITypeInfo** typeInfo) = 0;
};

struct IProvideClassInfo2 : IProvideClassInfo {
  static constexpr const IID& kIid = IID_IProvideClassInfo2;
  using Base = IProvideClassInfo;

  // GUIDKIND_DEFAULT_SOURCE_DISP_IID: the identifier of the event interface.
  virtual HRESULT GetGUID(DWORD kind, GUID* guid) = 0;
};

namespace prtwin {

// The type information of the object's default event interface, the
// default source of its class (IProvideClassInfo); null when it names none.
ComPtr<ITypeInfo> DefaultEventTypeInfo(IUnknown* object);

}  // namespace prtwin
