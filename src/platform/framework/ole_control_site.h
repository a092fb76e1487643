// The site of one ActiveX control in its container: it creates the control,
// gives it its stored state and a place in the container's window (in-place
// activation), hears its events and answers its questions (ambient
// properties, where it lives). The interfaces the control is handed stay
// safe to call after the site has gone; they answer failure then.
#pragma once

#include "prtwin/com/com_ptr.h"
#include "prtwin/com/connection_point.h"
#include "prtwin/com/ole_embedding.h"
#include "prtwin/global_memory.h"

class CFile;
class COleControlContainer;
class CWnd;

class COleControlSite {
 public:
  explicit COleControlSite(COleControlContainer* container);
  // Disconnects the control, closes it and lets it go, with its window.
  virtual ~COleControlSite();
  COleControlSite(const COleControlSite&) = delete;
  COleControlSite& operator=(const COleControlSite&) = delete;

  // See CWnd::CreateControl; `rect` is in the container window's client
  // coordinates.
  HRESULT CreateControl(CWnd* control, REFCLSID clsid, const char* windowName, DWORD style, const RECT& rect,
                        UINT id, CFile* persist, bool storage);

  COleControlContainer* GetContainer() const { return mContainer; }
  CWnd* GetWndCtrl() const { return mWndCtrl; }
  // The control's window; null once the control has let it go.
  HWND GetWindow() const;
  IUnknown* GetControlUnknown() const { return mObject.Get(); }
  const RECT& GetRect() const { return mRect; }
  HWND GetContainerWindow() const;
  void UIDeactivate();

  // The site's own calls, made by the interfaces it hands the control.
  virtual void OnEvent(DISPID id, DISPPARAMS* params);
  // An ambient property the container offers its controls; false when it
  // has none of that identifier.
  virtual bool GetAmbientProperty(DISPID id, VARIANT* value);
  void OnUIActivate();
  void OnUIDeactivate();
  void OnPositionChange(const RECT& rect);

 protected:
  // The control object of `clsid`. There is no registry of classes, so the
  // framework's site finds none; a site that knows where classes come from
  // makes its own.
  virtual HRESULT CreateObject(REFCLSID clsid, IUnknown** object);
  // Gives the new control its state: a stored stream is loaded, none gives
  // a fresh state. A storage is kept by no site of the framework's own.
  virtual HRESULT CreateOrLoadState(CFile* persist, bool storage);
  // The bytes of `file` in a new moveable block; null (and S_OK) when the
  // file is empty.
  static HRESULT CopyToGlobalMemory(CFile& file, HGLOBAL& memory);

  prtwin::ComPtr<IUnknown> mObject;
  prtwin::ComPtr<IOleObject> mOleObject;

 private:
  class XSiteInterfaces;
  class XEventSink;

  HRESULT CreateOrLoad(REFCLSID clsid, CFile* persist, bool storage);
  HRESULT LoadStream(CFile* persist);
  void ConnectSinks();
  void DisconnectSinks();
  HRESULT ActivateInPlace(DWORD style);
  IOleClientSite* ClientSite() const;

  COleControlContainer* mContainer;
  CWnd* mWndCtrl = nullptr;
  RECT mRect{};
  HWND mWindow = nullptr;
  XSiteInterfaces* mInterfaces;  // holds a reference of its own
  XEventSink* mEventSink = nullptr;
  prtwin::ComPtr<IConnectionPoint> mEventPoint;
  DWORD mEventCookie = 0;
  prtwin::ComPtr<IConnectionPoint> mPropertyPoint;
  DWORD mPropertyCookie = 0;
};
