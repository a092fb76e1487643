// The runtime's side of one symbol of one panel: passes the host's value
// changes to the panel's elements bound to the symbol, and the user's input
// to the host.
#pragma once

#include <string>

#include "prt/host_interfaces.h"

class VPanel;

class VPRTSymbIOClient : public VSymbIOClient {
 public:
  VPRTSymbIOClient(HWND panelWindow, std::string symbolName);
  virtual ~VPRTSymbIOClient();
  VPRTSymbIOClient(const VPRTSymbIOClient&) = delete;
  VPRTSymbIOClient& operator=(const VPRTSymbIOClient&) = delete;

  void* PutData(const int32_t* type, const void* bytes, int32_t count) override;
  void* PutString(const int32_t* type, const char* text, int32_t length) override;
  void* PutFloat(const double* value) override;
  void* PutInteger(const int32_t* value) override;
  void DataChanged(const int32_t* type, const void* bytes, int32_t count) override;
  void StringChanged(const int32_t* type, const char* text, int32_t length) override;
  void FloatChanged(const double* value) override;
  void IntegerChanged(const int32_t* value) override;
  void Detach(VSymbIO* symbIO) override;
  int32_t Attach(VSymbIO* symbIO) override;
  void NotifyElements(const void* symbolDescription) override;
  int32_t GetSymbolType(int32_t* type) override;
  int32_t GetValueKind() override;
  void SetOwnEcho(int32_t ownEcho) override { mOwnEcho = ownEcho; }
  int32_t GetOwnEcho() override { return mOwnEcho; }
  bool GetRangeA(double* lower, double* upper) override;
  bool GetRangeB(double* lower, double* upper) override;
  int32_t EnumValueTable(HWND list, VValueTableEntryProc entryProc) override;

  const std::string& GetSymbolName() const { return mSymbolName; }
  HWND GetPanelWindow() const { return mhWindowPanel; }
  VSymbIO* GetSymbIO() const { return mSymbIO; }

  // The panel list's ring of clients.
  VPRTSymbIOClient* mNext = nullptr;
  VPRTSymbIOClient* mPrev = nullptr;

 private:
  // The panel, looked up by window each time: a client may outlive its
  // panel's window for a moment and must then do nothing.
  VPanel* FindPanel() const;
  void Distribute(const class VSymbValue& value);

  VSymbIO* mSymbIO = nullptr;
  std::string mSymbolName;
  HWND mhWindowPanel;
  int32_t mOwnEcho = 0;
};
