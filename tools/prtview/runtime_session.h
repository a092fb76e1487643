// The runtime from PRTMainInit to PRTClose, in the order it relies on: the
// host's panels closed, the panel service unregistered, then closed.
#pragma once

#include <functional>
#include <utility>

#include "prt/host_interfaces.h"
#include "prt_module.h"

namespace prtview {

class RuntimeSession {
 public:
  // `closePanels` runs first on the way out, while the service is registered.
  RuntimeSession(PrtModule& module, VPRTClientControl& clients, VPanelControlInterface& panels,
                 std::function<void()> closePanels)
      : module_(module), panels_(panels), closePanels_(std::move(closePanels)) {
    module_.MainInit(&clients);
    module_.RegisterPanelControlInterface(&panels_);
  }
  ~RuntimeSession() {
    closePanels_();
    module_.UnregisterPanelControlInterface(&panels_);
    module_.Close();
  }
  RuntimeSession(const RuntimeSession&) = delete;
  RuntimeSession& operator=(const RuntimeSession&) = delete;

 private:
  PrtModule& module_;
  VPanelControlInterface& panels_;
  std::function<void()> closePanels_;
};

}  // namespace prtview
