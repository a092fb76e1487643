// The host's panel service: panels that a panel opens get frames of their own.
#pragma once

#include <ostream>
#include <string>

#include "panel_windows.h"
#include "prt/host_interfaces.h"

namespace prtview {

class PanelControl final : public VPanelControlInterface {
 public:
  // `warnings` hears of panel files that cannot be opened.
  PanelControl(PanelFrames& frames, std::ostream& warnings) : mFrames(frames), mWarnings(warnings) {}
  PanelControl(const PanelControl&) = delete;
  PanelControl& operator=(const PanelControl&) = delete;
  ~PanelControl() = default;

  // 1 when the panel is open now (also when it was open already); names
  // written on Windows are mapped to this host first.
  int32_t OpenPanel(const std::string& fileName) override;
  // 1 when the panel was open and is closed now.
  int32_t ClosePanel(const std::string& fileName) override;
  // Panels of a set simply open one after another.
  void PreparePanelSet() override {}

 private:
  PanelFrames& mFrames;
  std::ostream& mWarnings;
};

}  // namespace prtview
