// The list of loaded panels, `plist`: owns every panel and every symbol
// client of the runtime.
#pragma once

#include "platform/framework/module.h"
#include "prt/wintypes.h"

class VPRTPanelList {
 public:
  explicit VPRTPanelList(TModule* resourceModule) : mResourceModule(resourceModule) {}
  VPRTPanelList(const VPRTPanelList&) = delete;
  VPRTPanelList& operator=(const VPRTPanelList&) = delete;

  TModule* GetResourceModule() const { return mResourceModule; }

  // Loading panels is not built yet: the list stays empty, so every lookup
  // finds nothing and a load reports failure.
  HWND Load(const char* fileName, HWND parent, WINDOWPLACEMENT* placement);
  bool IsEmpty() const { return true; }

 private:
  TModule* mResourceModule;
};
