// The interfaces exchanged between the host and the panel runtime. The host
// implements VPRTClientControl, VSymbIO and VPanelControlInterface; the
// runtime implements VSymbIOClient. The order of the virtual operations is
// the contract between both sides and must not change.
#pragma once

#include <cstdint>
#include <string>

#include "prt/export.h"
#include "prt/wintypes.h"

class VSymbIO;

// Called by the host once per value-table entry; adds the entry to the list
// window and returns true.
typedef bool (*VValueTableEntryProc)(HWND list, const char* text, int32_t value, uint32_t extra);

// Symbol descriptions passed to NotifyElements: the name first, the value
// kind (0 integer, 1 float) at byte 512, the value at byte 520.
constexpr size_t kSymbolDescriptionKindOffset = 512;
constexpr size_t kSymbolDescriptionValueOffset = 520;

// The runtime's side of one symbol connection.
class PRT_EXPORT VSymbIOClient {
 public:
  // User input, element to host. Each returns what the host returned, or
  // null when no VSymbIO is attached.
  virtual void* PutData(const int32_t* type, const void* bytes, int32_t count) = 0;
  virtual void* PutString(const int32_t* type, const char* text, int32_t length) = 0;
  virtual void* PutFloat(const double* value) = 0;
  virtual void* PutInteger(const int32_t* value) = 0;
  // Value changes, host to elements.
  virtual void DataChanged(const int32_t* type, const void* bytes, int32_t count) = 0;
  virtual void StringChanged(const int32_t* type, const char* text, int32_t length) = 0;
  virtual void FloatChanged(const double* value) = 0;
  virtual void IntegerChanged(const int32_t* value) = 0;
  virtual void Detach(VSymbIO* symbIO) = 0;
  virtual int32_t Attach(VSymbIO* symbIO) = 0;
  virtual void NotifyElements(const void* symbolDescription) = 0;
  virtual int32_t GetSymbolType(int32_t* type) = 0;
  virtual int32_t GetValueKind() = 0;
  virtual void SetOwnEcho(int32_t ownEcho) = 0;
  virtual int32_t GetOwnEcho() = 0;
  virtual bool GetRangeA(double* lower, double* upper) = 0;
  virtual bool GetRangeB(double* lower, double* upper) = 0;
  virtual int32_t EnumValueTable(HWND list, VValueTableEntryProc entryProc) = 0;

 protected:
  VSymbIOClient() = default;
  VSymbIOClient(const VSymbIOClient&) = default;
  VSymbIOClient& operator=(const VSymbIOClient&) = default;
  ~VSymbIOClient() = default;
};

// The host's side of one symbol: every call names the calling client.
class PRT_EXPORT VSymbIO {
 public:
  virtual int32_t AddClient(VSymbIOClient* client) = 0;
  virtual int32_t HasClient(VSymbIOClient* client) = 0;  // not called by the runtime
  virtual int32_t RemoveClient(VSymbIOClient* client) = 0;
  // Four operations the runtime does not call.
  virtual const char* GetSymbolName(VSymbIOClient* client) = 0;
  virtual int32_t GetClientCount(VSymbIOClient* client) = 0;
  virtual int32_t IsReadOnly(VSymbIOClient* client) = 0;
  virtual const char* GetUnit(VSymbIOClient* client) = 0;
  virtual int32_t ClientAttached(VSymbIOClient* client) = 0;
  virtual void* PutData(VSymbIOClient* client, const int32_t* type, const void* bytes, int32_t count) = 0;
  virtual void* PutString(VSymbIOClient* client, const int32_t* type, const char* text, int32_t length) = 0;
  virtual void* PutFloat(VSymbIOClient* client, const double* value) = 0;
  virtual void* PutInteger(VSymbIOClient* client, const int32_t* value) = 0;
  virtual int32_t GetSymbolType(VSymbIOClient* client, int32_t* type) = 0;
  virtual int32_t GetValueKind(VSymbIOClient* client) = 0;
  virtual int32_t EnumValueTable(VSymbIOClient* client, VValueTableEntryProc entryProc, HWND list) = 0;
  virtual bool GetRangeA(VSymbIOClient* client, double* lower, double* upper) = 0;
  virtual bool GetRangeB(VSymbIOClient* client, double* lower, double* upper) = 0;

 protected:
  VSymbIO() = default;
  VSymbIO(const VSymbIO&) = default;
  VSymbIO& operator=(const VSymbIO&) = default;
  ~VSymbIO() = default;
};

// The host's connection factory.
class PRT_EXPORT VPRTClientControl {
 public:
  // Asked once per distinct symbol of a loaded panel (the name has at most
  // 99 characters). A non-null answer is attached to the client at once; the
  // host registers the client with it itself.
  virtual VSymbIO* ConnectSymbol(VSymbIOClient* client, const char* symbolName, HWND panel) = 0;

 protected:
  VPRTClientControl() = default;
  VPRTClientControl(const VPRTClientControl&) = default;
  VPRTClientControl& operator=(const VPRTClientControl&) = default;
  ~VPRTClientControl() = default;
};

// The host's panel open and close service.
class PRT_EXPORT VPanelControlInterface {
 public:
  // Nonzero when the host opened (or already had) the panel.
  virtual int32_t OpenPanel(const std::string& fileName) = 0;
  virtual int32_t ClosePanel(const std::string& fileName) = 0;  // not called by the runtime
  virtual void PreparePanelSet() = 0;

 protected:
  VPanelControlInterface() = default;
  VPanelControlInterface(const VPanelControlInterface&) = default;
  VPanelControlInterface& operator=(const VPanelControlInterface&) = default;
  ~VPanelControlInterface() = default;
};
