// A host for element tests: it answers every symbol a panel asks for with a
// symbol of its own, records what the user enters, and delivers values as a
// host does, through the symbol's clients.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "prt/host_interfaces.h"

namespace controlstest {

class HostSymbol : public VSymbIO {
 public:
  explicit HostSymbol(std::string name) : mName(std::move(name)) {}

  // Host-side changes, delivered to every client.
  void SetInteger(int32_t value);
  void SetFloat(double value);
  void SetString(const std::string& text);
  void SetData(const std::vector<unsigned char>& bytes);

  int32_t AddClient(VSymbIOClient* client) override;
  int32_t HasClient(VSymbIOClient*) override { return 0; }
  int32_t RemoveClient(VSymbIOClient* client) override;
  const char* GetSymbolName(VSymbIOClient*) override { return mName.c_str(); }
  int32_t GetClientCount(VSymbIOClient*) override { return int32_t(clients.size()); }
  int32_t IsReadOnly(VSymbIOClient*) override { return 0; }
  const char* GetUnit(VSymbIOClient*) override { return ""; }
  int32_t ClientAttached(VSymbIOClient*) override { return 1; }
  void* PutData(VSymbIOClient*, const int32_t* type, const void* bytes, int32_t count) override;
  void* PutString(VSymbIOClient*, const int32_t* type, const char* text, int32_t length) override;
  void* PutFloat(VSymbIOClient*, const double* value) override;
  void* PutInteger(VSymbIOClient*, const int32_t* value) override;
  int32_t GetSymbolType(VSymbIOClient*, int32_t* type) override;
  int32_t GetValueKind(VSymbIOClient*) override { return valueKind; }
  int32_t EnumValueTable(VSymbIOClient*, VValueTableEntryProc entryProc, HWND list) override;
  bool GetRangeA(VSymbIOClient*, double* lower, double* upper) override;
  bool GetRangeB(VSymbIOClient*, double*, double*) override { return false; }

  // What the user entered, one entry per put: "integer 42", "float 2.5",
  // "string text", "data 01 a0".
  std::vector<std::string> puts;
  std::vector<VSymbIOClient*> clients;
  int32_t type = 0;
  int32_t valueKind = 0;
  std::vector<std::pair<int32_t, std::string>> valueTable;
  double rangeLow = 0, rangeHigh = 100;

 private:
  std::string mName;
};

class RecordingHost : public VPRTClientControl {
 public:
  VSymbIO* ConnectSymbol(VSymbIOClient* client, const char* name, HWND panel) override;
  // The symbol of that name, made on first use.
  HostSymbol& Symbol(const std::string& name);

 private:
  std::map<std::string, std::unique_ptr<HostSymbol>> mSymbols;
};

}  // namespace controlstest
