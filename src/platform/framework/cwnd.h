// CWnd, the window class the other framework's code derives from: here a
// TWindow that can host ActiveX controls. A window that is the parent of
// controls keeps their container; a window that CreateControl made stand
// for a control reaches that control through its site.
#pragma once

#include <memory>

#include "platform/framework/window.h"
#include "prtwin/com/com_base.h"

class CFile;
class COleControlContainer;
class COleControlSite;

class CWnd : public TWindow {
 public:
  explicit CWnd(TWindow* parent, const char* title = nullptr, TModule* module = nullptr);
  ~CWnd() override;

  // Creates the control of `clsid` in `parent` at `rect` (the parent's
  // client coordinates) for this window to stand for: its state comes from
  // `persist` (a storage when `storage` is set, else a stream; none: a fresh
  // state), it is activated in place, so that it makes its window as a child
  // of `parent`, and its events reach its site. False when the control
  // could not be created or made no window.
  bool CreateControl(REFCLSID clsid, const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                     CFile* persist = nullptr, bool storage = false);

  // Closes and lets go the control this window stands for.
  void DestroyControl();
  COleControlSite* GetControlSite() const { return mControlSite; }
  // The control's window and object; null without a control.
  HWND GetControlWindow() const;
  IUnknown* GetControlUnknown() const;
  // The container of the controls this window is the parent of, made on
  // first use; null when containment is not enabled.
  COleControlContainer* GetControlContainer();

 protected:
  // The controls go before the window they live in.
  void CleanupWindow() override;

 private:
  friend class COleControlSite;  // links and unlinks itself

  void DestroyControls();

  std::unique_ptr<COleControlContainer> mControlContainer;
  COleControlSite* mControlSite = nullptr;
};
