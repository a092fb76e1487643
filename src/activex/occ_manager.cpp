/*
 * Supplies the framework's control-containment factories: each window gets a VOleControlContainer
 * and each container a VOleControlSite, both as owning pointers; the container's destructor only
 * writes a trace line.
 */
#include "activex/occ_manager.h"

#include "activex/ole_control_site.h"
#include "support/trace.h"

std::unique_ptr<COleControlContainer> VOccManager::CreateContainer(CWnd* window) {
  return std::make_unique<VOleControlContainer>(window);
}

std::unique_ptr<COleControlSite> VOccManager::CreateSite(COleControlContainer* container) {
  return std::make_unique<VOleControlSite>(container);
}

VOleControlContainer::VOleControlContainer(CWnd* window) : COleControlContainer(window) {}

VOleControlContainer::~VOleControlContainer() { prt::Trace("PNLRT:  ~VOleControlContainer()\n"); }
