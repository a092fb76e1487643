// The framework's control containment: the manager that makes the container
// of a window that hosts ActiveX controls and the site of each control. A
// module installs its own manager, whose containers and sites may do things
// their own way; without a manager no window hosts controls.
#pragma once

#include <memory>

class COleControlContainer;
class COleControlSite;
class CWnd;

class COccManager {
 public:
  COccManager() = default;
  virtual ~COccManager() = default;
  COccManager(const COccManager&) = delete;
  COccManager& operator=(const COccManager&) = delete;

  virtual std::unique_ptr<COleControlContainer> CreateContainer(CWnd* window);
  virtual std::unique_ptr<COleControlSite> CreateSite(COleControlContainer* container);
};

// Installs the manager containers and sites come from (not owned); null
// stops containment, so the manager may be destroyed.
void AfxEnableControlContainer(COccManager* manager);
COccManager* AfxGetOccManager();
