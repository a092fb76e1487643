/*
 * Owns every site of one window in mSites and tracks which one holds the user interface; sites
 * come from the installed manager and are kept only when their control was created.
 */
#include "platform/framework/ole_control_container.h"

#include <algorithm>

#include "platform/framework/occ_manager.h"
#include "platform/framework/ole_control_site.h"
#include "prtwin/com/ole_embedding.h"

COleControlContainer::COleControlContainer(CWnd* window) : mWindow(window) {}

COleControlContainer::~COleControlContainer() {
  mUiActiveSite = nullptr;
  // A control closing may reach back into the container: each site leaves
  // the list before it goes.
  while (!mSites.empty()) {
    // Moved out and popped first, so the site is destroyed at the end of this pass outside the
    // list; sites go last-made first.
    std::unique_ptr<COleControlSite> site = std::move(mSites.back());
    mSites.pop_back();
  }
}

bool COleControlContainer::CreateControl(CWnd* control, REFCLSID clsid, const char* windowName, DWORD style,
                                         const RECT& rect, UINT id, CFile* persist, bool storage) {
  COccManager* manager = AfxGetOccManager();
  // Without an installed manager no site is made and the call fails.
  std::unique_ptr<COleControlSite> site = manager ? manager->CreateSite(this) : nullptr;
  if (!site || FAILED(site->CreateControl(control, clsid, windowName, style, rect, id, persist, storage)))
    return false;
  mSites.push_back(std::move(site));
  return true;
}

void COleControlContainer::DestroySite(COleControlSite* site) {
  if (mUiActiveSite == site) mUiActiveSite = nullptr;
  const auto found = std::find_if(mSites.begin(), mSites.end(), [site](const auto& s) { return s.get() == site; });
  // A site the container does not hold is ignored.
  if (found == mSites.end()) return;
  // Kept alive past the erase so the site is destroyed only after it has left the list.
  std::unique_ptr<COleControlSite> leaving = std::move(*found);
  mSites.erase(found);
}

void COleControlContainer::OnUIActivate(COleControlSite* site) {
  if (mUiActiveSite && mUiActiveSite != site) mUiActiveSite->UIDeactivate();
  mUiActiveSite = site;
}

void COleControlContainer::OnUIDeactivate(COleControlSite* site) {
  if (mUiActiveSite == site) mUiActiveSite = nullptr;
}
