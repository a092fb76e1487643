// A command a panel control button issues to every panel: open the listed
// panels, or open them as a panel set.
#pragma once

#include <vector>

#include "support/file_name.h"

enum VPanelCommandKind { kOpenPanels = 1, kOpenPanelSet = 2 };

struct VPanelItem {
  prt::VBasedFileName mFileName;
};

struct VPanelCommand {
  int mCommand = kOpenPanels;
  const std::vector<VPanelItem>* mItems = nullptr;  // null: no items
};
