/*
 * Implements the symbol host used by the element tests. The Set calls play the host side: each
 * hands a value to every attached client through that client's Changed callback. The Put calls
 * play the element side: each appends one readable entry to `puts` and returns the symbol.
 * RecordingHost makes one HostSymbol per name the first time it is asked for it, so a panel's
 * connection and a test's Symbol call share the same object.
 */
#include "recording_host_support.h"

#include <algorithm>
#include <cstdio>

namespace controlstest {

void HostSymbol::SetInteger(int32_t value) {
  // Loops over a copy of `clients`, so a client that adds or removes itself during the callback
  // cannot break the loop.
  for (VSymbIOClient* c : std::vector(clients)) c->IntegerChanged(&value);
}

void HostSymbol::SetFloat(double value) {
  for (VSymbIOClient* c : std::vector(clients)) c->FloatChanged(&value);
}

void HostSymbol::SetString(const std::string& text) {
  const int32_t code = 2;
  for (VSymbIOClient* c : std::vector(clients)) c->StringChanged(&code, text.c_str(), int32_t(text.size()));
}

void HostSymbol::SetData(const std::vector<unsigned char>& bytes) {
  const int32_t code = 3;
  for (VSymbIOClient* c : std::vector(clients)) c->DataChanged(&code, bytes.data(), int32_t(bytes.size()));
}

int32_t HostSymbol::AddClient(VSymbIOClient* client) {
  clients.push_back(client);
  return 1;
}

int32_t HostSymbol::RemoveClient(VSymbIOClient* client) {
  std::erase(clients, client);
  return 1;
}

// Writes each byte as a space and two lowercase hex digits, e.g. "ab" gives "data 61 62". `hex`
// holds the three characters and the terminator.
void* HostSymbol::PutData(VSymbIOClient*, const int32_t*, const void* bytes, int32_t count) {
  std::string entry = "data";
  for (int32_t i = 0; i < count; ++i) {
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02x", static_cast<const unsigned char*>(bytes)[i]);
    entry += hex;
  }
  puts.push_back(entry);
  return this;
}

void* HostSymbol::PutString(VSymbIOClient*, const int32_t*, const char* text, int32_t length) {
  // Uses the given length, not the terminator, so the entry keeps exactly `length` characters.
  puts.push_back("string " + std::string(text, size_t(length)));
  return this;
}

void* HostSymbol::PutFloat(VSymbIOClient*, const double* value) {
  char text[64];
  // %g writes the short form: 1.5 gives "float 1.5" and -2.25 gives "float -2.25".
  std::snprintf(text, sizeof text, "float %g", *value);
  puts.push_back(text);
  return this;
}

void* HostSymbol::PutInteger(VSymbIOClient*, const int32_t* value) {
  puts.push_back("integer " + std::to_string(*value));
  return this;
}

int32_t HostSymbol::GetSymbolType(VSymbIOClient*, int32_t* answer) {
  *answer = type;
  return 1;
}

int32_t HostSymbol::EnumValueTable(VSymbIOClient*, VValueTableEntryProc entryProc, HWND list) {
  // Counts only the entries the callback accepts.
  int32_t delivered = 0;
  for (const auto& [value, text] : valueTable)
    if (entryProc(list, text.c_str(), value, 0)) ++delivered;
  return delivered;
}

// Returns the `rangeLow` and `rangeHigh` fields, 0 and 100 unless a test changes them.
bool HostSymbol::GetRangeA(VSymbIOClient*, double* lower, double* upper) {
  *lower = rangeLow;
  *upper = rangeHigh;
  return true;
}

VSymbIO* RecordingHost::ConnectSymbol(VSymbIOClient* client, const char* name, HWND) {
  HostSymbol& symbol = Symbol(name);
  symbol.AddClient(client);
  return &symbol;
}

HostSymbol& RecordingHost::Symbol(const std::string& name) {
  // operator[] adds an empty slot for a new name, which is then filled. Each symbol sits behind a
  // unique_ptr, so a returned reference stays valid when more symbols are added.
  auto& slot = mSymbols[name];
  if (!slot) slot = std::make_unique<HostSymbol>(name);
  return *slot;
}

}  // namespace controlstest
