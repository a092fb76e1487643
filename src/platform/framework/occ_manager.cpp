/*
 * Holds the installed manager in a global that AfxGetOccManager reads; the base manager's
 * factories make the framework's own container and site.
 */
#include "platform/framework/occ_manager.h"

#include "platform/framework/ole_control_container.h"
#include "platform/framework/ole_control_site.h"

namespace {

// Null until installed, which means no window hosts controls.
COccManager* gOccManager = nullptr;

}  // namespace

std::unique_ptr<COleControlContainer> COccManager::CreateContainer(CWnd* window) {
  return std::make_unique<COleControlContainer>(window);
}

std::unique_ptr<COleControlSite> COccManager::CreateSite(COleControlContainer* container) {
  return std::make_unique<COleControlSite>(container);
}

void AfxEnableControlContainer(COccManager* manager) { gOccManager = manager; }

COccManager* AfxGetOccManager() { return gOccManager; }
