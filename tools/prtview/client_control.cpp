/*
 * Answers a panel's symbol request with the store's symbol of that name, registering the asking
 * client on it first; a null client or name gets null.
 */
#include "client_control.h"

#include <cstring>
#include <string_view>

namespace prtview {

VSymbIO* ClientControl::ConnectSymbol(VSymbIOClient* client, const char* symbolName, HWND) {
  if (!client || !symbolName) return nullptr;
  Symbol& symbol = mStore.Get(std::string_view(symbolName, strnlen(symbolName, kMaxSymbolName)));
  symbol.AddClient(client);
  return &symbol;
}

}  // namespace prtview
