#include "platform/framework/ole_control_container.h"

#include <algorithm>

#include "platform/framework/occ_manager.h"
#include "platform/framework/ole_control_site.h"
#include "prtwin/com/ole_embedding.h"

COleControlContainer::COleControlContainer(CWnd* window) : window_(window) {}

COleControlContainer::~COleControlContainer() {
  uiActiveSite_ = nullptr;
  // A control closing may reach back into the container: each site leaves
  // the list before it goes.
  while (!sites_.empty()) {
    std::unique_ptr<COleControlSite> site = std::move(sites_.back());
    sites_.pop_back();
  }
}

bool COleControlContainer::CreateControl(CWnd* control, REFCLSID clsid, const char* windowName, DWORD style,
                                         const RECT& rect, UINT id, CFile* persist, bool storage) {
  COccManager* manager = AfxGetOccManager();
  std::unique_ptr<COleControlSite> site = manager ? manager->CreateSite(this) : nullptr;
  if (!site || FAILED(site->CreateControl(control, clsid, windowName, style, rect, id, persist, storage)))
    return false;
  sites_.push_back(std::move(site));
  return true;
}

void COleControlContainer::DestroySite(COleControlSite* site) {
  if (uiActiveSite_ == site) uiActiveSite_ = nullptr;
  const auto found = std::find_if(sites_.begin(), sites_.end(), [site](const auto& s) { return s.get() == site; });
  if (found == sites_.end()) return;
  std::unique_ptr<COleControlSite> leaving = std::move(*found);
  sites_.erase(found);
}

void COleControlContainer::OnUIActivate(COleControlSite* site) {
  if (uiActiveSite_ && uiActiveSite_ != site) uiActiveSite_->UIDeactivate();
  uiActiveSite_ = site;
}

void COleControlContainer::OnUIDeactivate(COleControlSite* site) {
  if (uiActiveSite_ == site) uiActiveSite_ = nullptr;
}
