// The host's connection factory: every symbol a panel asks for is served by
// the embedded store.
#pragma once

#include "prt/host_interfaces.h"
#include "symbol_store.h"

namespace prtview {

class ClientControl final : public VPRTClientControl {
 public:
  explicit ClientControl(SymbolStore& store) : mStore(store) {}
  ClientControl(const ClientControl&) = delete;
  ClientControl& operator=(const ClientControl&) = delete;
  ~ClientControl() = default;

  // The store's symbol of that name, with the client registered: the runtime
  // attaches the answer at once without adding the client itself.
  VSymbIO* ConnectSymbol(VSymbIOClient* client, const char* symbolName, HWND panel) override;

 private:
  SymbolStore& mStore;
};

}  // namespace prtview
