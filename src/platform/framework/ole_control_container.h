// The container of the ActiveX controls that live in one window: it makes a
// site per control (through the installed manager) and owns the sites, so
// that the controls go with the window.
#pragma once

#include <memory>
#include <vector>

#include "prtwin/com/com_base.h"
#include "prtwin/winuser.h"

class CFile;
class COleControlSite;
class CWnd;

class COleControlContainer {
 public:
  explicit COleControlContainer(CWnd* window);
  // Closes and lets go every control of the window.
  virtual ~COleControlContainer();
  COleControlContainer(const COleControlContainer&) = delete;
  COleControlContainer& operator=(const COleControlContainer&) = delete;

  CWnd* GetWindow() const { return mWindow; }

  // A new site makes the control for `control` to stand for (see
  // CWnd::CreateControl); a site that fails is let go at once.
  bool CreateControl(CWnd* control, REFCLSID clsid, const char* windowName, DWORD style, const RECT& rect, UINT id,
                     CFile* persist, bool storage);
  void DestroySite(COleControlSite* site);

  // A control of the container takes or leaves the user interface (its
  // menus and tools): at most one holds it.
  virtual void OnUIActivate(COleControlSite* site);
  virtual void OnUIDeactivate(COleControlSite* site);
  COleControlSite* GetUIActiveSite() const { return mUiActiveSite; }

 private:
  CWnd* mWindow;
  std::vector<std::unique_ptr<COleControlSite>> mSites;
  COleControlSite* mUiActiveSite = nullptr;
};
