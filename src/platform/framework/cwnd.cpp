#include "platform/framework/cwnd.h"

#include "platform/framework/occ_manager.h"
#include "platform/framework/ole_control_container.h"
#include "platform/framework/ole_control_site.h"

CWnd::CWnd(TWindow* parent, const char* title, TModule* module) : TWindow(parent, title, module) {}

CWnd::~CWnd() {
  DestroyControls();
  DestroyControl();
}

void CWnd::DestroyControl() {
  if (controlSite_) controlSite_->GetContainer()->DestroySite(controlSite_);
}

bool CWnd::CreateControl(REFCLSID clsid, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                         UINT id, CFile* persist, bool storage) {
  if (controlSite_ || parent == nullptr || parent->GetHandle() == nullptr) return false;
  COleControlContainer* container = parent->GetControlContainer();
  return container && container->CreateControl(this, clsid, windowName, style, rect, id, persist, storage);
}

HWND CWnd::GetControlWindow() const { return controlSite_ ? controlSite_->GetWindow() : nullptr; }

IUnknown* CWnd::GetControlUnknown() const { return controlSite_ ? controlSite_->GetControlUnknown() : nullptr; }

COleControlContainer* CWnd::GetControlContainer() {
  COccManager* manager = AfxGetOccManager();
  if (!controlContainer_ && manager && GetHandle()) controlContainer_ = manager->CreateContainer(this);
  return controlContainer_.get();
}

void CWnd::CleanupWindow() {
  DestroyControls();
  TWindow::CleanupWindow();
}

void CWnd::DestroyControls() { controlContainer_.reset(); }
