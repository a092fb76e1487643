// The runtime's control containment: VOccManager makes the runtime's own
// containers and sites. VOleControlContainer keeps panels out of the
// controls' user-interface activation (a panel has no menus or tools to
// share), so a control never takes the panel's input model over.
#pragma once

#include "platform/framework/occ_manager.h"
#include "platform/framework/ole_control_container.h"

class VOccManager : public COccManager {
 public:
  std::unique_ptr<COleControlContainer> CreateContainer(CWnd* window) override;
  std::unique_ptr<COleControlSite> CreateSite(COleControlContainer* container) override;
};

class VOleControlContainer : public COleControlContainer {
 public:
  explicit VOleControlContainer(CWnd* window);
  ~VOleControlContainer() override;

  void OnUIActivate(COleControlSite*) override {}
  void OnUIDeactivate(COleControlSite*) override {}
};
