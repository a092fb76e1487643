#include "platform/framework/cwnd.h"

#include "platform/framework/occ_manager.h"
#include "platform/framework/ole_control_container.h"
#include "platform/framework/ole_control_site.h"

CWnd::CWnd(TWindow* parent, const char* title, TModule* module) : TWindow(parent, title, module) {}

CWnd::~CWnd() {
  // Hosted controls go first, then the control this window stands for.
  DestroyControls();
  DestroyControl();
}

void CWnd::DestroyControl() {
  if (mControlSite) mControlSite->GetContainer()->DestroySite(mControlSite);
}

bool CWnd::CreateControl(REFCLSID clsid, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                         UINT id, CFile* persist, bool storage) {
  // Refused when this window already stands for a control or the parent has no window.
  if (mControlSite || parent == nullptr || parent->GetHandle() == nullptr) return false;
  COleControlContainer* container = parent->GetControlContainer();
  // The container is null when no manager is set up.
  return container && container->CreateControl(this, clsid, windowName, style, rect, id, persist, storage);
}

HWND CWnd::GetControlWindow() const { return mControlSite ? mControlSite->GetWindow() : nullptr; }

IUnknown* CWnd::GetControlUnknown() const { return mControlSite ? mControlSite->GetControlUnknown() : nullptr; }

COleControlContainer* CWnd::GetControlContainer() {
  COccManager* manager = AfxGetOccManager();
  // Made only once the window exists, and only once.
  if (!mControlContainer && manager && GetHandle()) mControlContainer = manager->CreateContainer(this);
  return mControlContainer.get();
}

void CWnd::CleanupWindow() {
  // The container is released before the base cleanup, so its controls go before the window.
  DestroyControls();
  TWindow::CleanupWindow();
}

void CWnd::DestroyControls() { mControlContainer.reset(); }
