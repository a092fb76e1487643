// The embedded symbol store: every symbol the panels ask for, with its value,
// ranges and value table, and the runtime's clients registered with it.
// Each Symbol is the host side (VSymbIO) of every client of its name.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "prt/host_interfaces.h"
#include "symbol_file.h"
#include "symbol_value.h"

namespace prtview {

class Symbol final : public VSymbIO {
 public:
  // `entries` receives one "NAME := VALUE" line per value the user enters;
  // `warnings` a line per value the symbol cannot take.
  Symbol(const SymbolDeclaration& declaration, std::ostream& entries, std::ostream& warnings);
  Symbol(const Symbol&) = delete;
  Symbol& operator=(const Symbol&) = delete;
  ~Symbol() = default;

  const std::string& Name() const { return mName; }
  SymbolType Type() const { return TypeOf(mValue); }
  const SymbolValue& Value() const { return mValue; }
  const Range& RangeA() const { return mRangeA; }
  size_t ClientCount() const { return mClients.size(); }

  // Changes the value as the host would (--set, the simulation) and reports it
  // to every registered client; prints nothing. A numeric value is converted
  // to the symbol's numeric type; false when the value does not fit the type.
  bool SetValue(SymbolValue value);
  // When the user last entered a value (platform clock, milliseconds).
  std::optional<DWORD> LastUserEntry() const { return mLastUserEntry; }

  // VSymbIO, in its fixed order.
  int32_t AddClient(VSymbIOClient* client) override;
  int32_t HasClient(VSymbIOClient* client) override;
  int32_t RemoveClient(VSymbIOClient* client) override;
  const char* GetSymbolName(VSymbIOClient* client) override;
  int32_t GetClientCount(VSymbIOClient* client) override;
  int32_t IsReadOnly(VSymbIOClient* client) override;
  const char* GetUnit(VSymbIOClient* client) override;
  int32_t ClientAttached(VSymbIOClient* client) override;
  void* PutData(VSymbIOClient* client, const int32_t* type, const void* bytes, int32_t count) override;
  void* PutString(VSymbIOClient* client, const int32_t* type, const char* text, int32_t length) override;
  void* PutFloat(VSymbIOClient* client, const double* value) override;
  void* PutInteger(VSymbIOClient* client, const int32_t* value) override;
  int32_t GetSymbolType(VSymbIOClient* client, int32_t* type) override;
  int32_t GetValueKind(VSymbIOClient* client) override;
  int32_t EnumValueTable(VSymbIOClient* client, VValueTableEntryProc entryProc, HWND list) override;
  bool GetRangeA(VSymbIOClient* client, double* lower, double* upper) override;
  bool GetRangeB(VSymbIOClient* client, double* lower, double* upper) override;

 private:
  std::optional<SymbolValue> Converted(SymbolValue value) const;
  void* TakeUserValue(VSymbIOClient* sender, std::optional<SymbolValue> value, const char* what);
  void Report(VSymbIOClient* sender);
  bool AnswerRange(const Range& range, double* lower, double* upper) const;
  static void Deliver(VSymbIOClient* client, const SymbolValue& value);

  std::string mName;
  SymbolValue mValue;
  Range mRangeA;
  Range mRangeB;
  std::vector<ValueTableEntry> mValueTable;
  std::vector<VSymbIOClient*> mClients;
  uint64_t mGeneration = 0;  // counts value changes, so a report can tell it is stale
  std::optional<DWORD> mLastUserEntry;
  std::ostream& mEntries;
  std::ostream& mWarnings;
};

class SymbolStore {
 public:
  SymbolStore(std::ostream& entries, std::ostream& warnings) : mEntries(entries), mWarnings(warnings) {}

  // Adds a declared symbol, replacing none: a name declared before keeps its
  // first declaration (the symbol file reader refuses duplicates).
  Symbol& Declare(const SymbolDeclaration& declaration);
  // The symbol of that name, created on first use as an integer 0 with
  // ranges 0..100.
  Symbol& Get(std::string_view name);
  Symbol* Find(std::string_view name) const;
  // In the order they were created.
  const std::vector<std::unique_ptr<Symbol>>& Symbols() const { return mSymbols; }

 private:
  std::ostream& mEntries;
  std::ostream& mWarnings;
  std::vector<std::unique_ptr<Symbol>> mSymbols;  // stable addresses: clients hold them
  std::map<std::string, Symbol*, std::less<>> mByName;
};

}  // namespace prtview
