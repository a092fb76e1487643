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
      : mModule(module), mPanels(panels), mClosePanels(std::move(closePanels)) {
    mModule.MainInit(&clients);
    mModule.RegisterPanelControlInterface(&mPanels);
  }
  ~RuntimeSession() {
    mClosePanels();
    mModule.UnregisterPanelControlInterface(&mPanels);
    mModule.Close();
  }
  RuntimeSession(const RuntimeSession&) = delete;
  RuntimeSession& operator=(const RuntimeSession&) = delete;

 private:
  PrtModule& mModule;
  VPanelControlInterface& mPanels;
  std::function<void()> mClosePanels;
};

}  // namespace prtview
