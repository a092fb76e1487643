/*
 * Holds the symbols that panels read and write. SymbolStore owns each Symbol through a unique_ptr
 * and finds it by name. Each Symbol keeps a typed value, two ranges, a value table and its
 * registered clients. Values arrive through SetValue, as in the simulation's steps, or through the
 * Put calls a client makes when a value is entered. Both paths convert to the symbol's type, store
 * the result and report it to the clients through the VSymbIOClient change callbacks. Only entries
 * made through the Put calls are logged and timestamped, and refused ones go to the warnings
 * stream.
 */
#include "symbol_store.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "error.h"
#include "prtwin/winuser.h"
#include "value_text.h"

namespace prtview {
namespace {

// These type codes are handed to clients by address in the string and data callbacks, and compared
// against in PutString and PutData.
constexpr int32_t kTypeString = int32_t(SymbolType::String);
constexpr int32_t kTypeData = int32_t(SymbolType::Data);

std::optional<int32_t> RoundedToInteger(double value) {
  // NaN and infinities have no integer. Rounding goes half away from zero, so 2.5 gives 3 and -2.5
  // gives -3.
  if (!std::isfinite(value)) return std::nullopt;
  const double rounded = std::round(value);
  // The range check applies to the rounded value, so 2147483647.4 fits but 2147483647.6 does not.
  if (rounded < double(std::numeric_limits<int32_t>::min()) || rounded > double(std::numeric_limits<int32_t>::max()))
    return std::nullopt;
  return int32_t(rounded);
}

}  // namespace

Symbol::Symbol(const SymbolDeclaration& declaration, std::ostream& entries, std::ostream& warnings)
    : mName(declaration.name),
      mValue(declaration.initial),
      mRangeA(declaration.rangeA),
      mRangeB(declaration.rangeB),
      mValueTable(declaration.valueTable),
      mEntries(entries),
      mWarnings(warnings) {}

bool Symbol::SetValue(SymbolValue value) {
  std::optional<SymbolValue> converted = Converted(std::move(value));
  // An unconvertible value is refused with false and leaves the old value in place. Unlike a
  // refused user entry, it produces no warning.
  if (!converted) return false;
  mValue = std::move(*converted);
  // A null sender means no client is skipped as the one that entered the value.
  Report(nullptr);
  return true;
}

// Integer and float convert into each other (floats round to the nearest
// integer); strings and data only fit their own type.
std::optional<SymbolValue> Symbol::Converted(SymbolValue value) const {
  const SymbolType from = TypeOf(value);
  // For example, integer 7 into a float symbol becomes 7.0, float 7.5 into an integer symbol
  // becomes 8, and a string into a numeric symbol is refused.
  if (from == Type()) return value;
  if (Type() == SymbolType::Float && from == SymbolType::Integer) return double(std::get<int32_t>(value));
  if (Type() == SymbolType::Integer && from == SymbolType::Float) {
    if (auto rounded = RoundedToInteger(std::get<double>(value))) return *rounded;
  }
  return std::nullopt;
}

void* Symbol::TakeUserValue(VSymbIOClient* sender, std::optional<SymbolValue> value, const char* what) {
  // A null pointer from a Put call arrives here as nullopt and is refused like any unconvertible
  // value.
  std::optional<SymbolValue> converted = value ? Converted(std::move(*value)) : std::nullopt;
  if (!converted) {
    mWarnings << ErrorLine(mName + ": ignored " + what + " entered for this " + TypeName(Type()) + " symbol")
              << std::flush;
    return nullptr;
  }
  mValue = std::move(*converted);
  // The entry time lets the simulation leave this symbol alone for a while.
  mLastUserEntry = GetTickCount();
  mEntries << mName << " := " << FormatValue(mValue) << '\n' << std::flush;
  Report(sender);
  // The caller gets this symbol on success and null when the entry was refused.
  return this;
}

// Every registered client hears of the change; the one that entered the value
// only when it asked for its own echo. A client removed on the way is not
// called, and when a newer value was reported meanwhile, this one is stale.
void Symbol::Report(VSymbIOClient* sender) {
  // For example, if client 1's callback enters a new value, the nested Report raises mGeneration
  // to n+1. The outer loop, still at n, then returns before client 2 can receive the older value
  // after the newer one.
  const uint64_t generation = ++mGeneration;
  const SymbolValue value = mValue;
  const std::vector<VSymbIOClient*> clients = mClients;
  for (VSymbIOClient* client : clients) {
    if (mGeneration != generation) return;
    if (!HasClient(client)) continue;
    if (client == sender && client->GetOwnEcho() == 0) continue;
    Deliver(client, value);
  }
}

void Symbol::Deliver(VSymbIOClient* client, const SymbolValue& value) {
  switch (TypeOf(value)) {
    case SymbolType::Integer: client->IntegerChanged(&std::get<int32_t>(value)); break;
    case SymbolType::Float: client->FloatChanged(&std::get<double>(value)); break;
    case SymbolType::String: {
      const std::string& text = std::get<std::string>(value);
      // The text goes out with its length, so embedded zero bytes are passed along as well.
      client->StringChanged(&kTypeString, text.c_str(), int32_t(text.size()));
      break;
    }
    case SymbolType::Data: {
      const Bytes& bytes = std::get<Bytes>(value);
      client->DataChanged(&kTypeData, bytes.data(), int32_t(bytes.size()));
      break;
    }
  }
}

int32_t Symbol::AddClient(VSymbIOClient* client) {
  // Null and duplicate registrations are ignored, but the call still answers 1.
  if (client && !HasClient(client)) mClients.push_back(client);
  return 1;
}

int32_t Symbol::HasClient(VSymbIOClient* client) {
  return std::find(mClients.begin(), mClients.end(), client) != mClients.end() ? 1 : 0;
}

// std::erase removes every copy of the client, and 0 means it was not registered.
int32_t Symbol::RemoveClient(VSymbIOClient* client) { return std::erase(mClients, client) > 0 ? 1 : 0; }

const char* Symbol::GetSymbolName(VSymbIOClient*) { return mName.c_str(); }

int32_t Symbol::GetClientCount(VSymbIOClient*) { return int32_t(mClients.size()); }

int32_t Symbol::IsReadOnly(VSymbIOClient*) { return 0; }

const char* Symbol::GetUnit(VSymbIOClient*) { return ""; }

int32_t Symbol::ClientAttached(VSymbIOClient* client) {
  // A newly attached client receives the current value at once.
  if (client) Deliver(client, mValue);
  return 1;
}

void* Symbol::PutData(VSymbIOClient* client, const int32_t* type, const void* bytes, int32_t count) {
  // A wrong type code, a negative count, or null bytes with a nonzero count are refused as
  // malformed. Null bytes with a count of 0 give empty data.
  if (!type || *type != kTypeData || count < 0 || (!bytes && count > 0))
    return TakeUserValue(client, std::nullopt, "malformed data");
  const auto* first = static_cast<const unsigned char*>(bytes);
  return TakeUserValue(client, Bytes(first, first + count), "data");
}

void* Symbol::PutString(VSymbIOClient* client, const int32_t* type, const char* text, int32_t length) {
  if (!type || *type != kTypeString || length < 0 || (!text && length > 0))
    return TakeUserValue(client, std::nullopt, "a malformed string");
  // The string takes exactly length bytes without stopping at a zero, and a null text with length
  // 0 gives the empty string.
  return TakeUserValue(client, std::string(text ? text : "", size_t(length)), "a string");
}

void* Symbol::PutFloat(VSymbIOClient* client, const double* value) {
  return TakeUserValue(client, value ? std::optional<SymbolValue>(*value) : std::nullopt, "a float");
}

void* Symbol::PutInteger(VSymbIOClient* client, const int32_t* value) {
  return TakeUserValue(client, value ? std::optional<SymbolValue>(*value) : std::nullopt, "an integer");
}

int32_t Symbol::GetSymbolType(VSymbIOClient*, int32_t* type) {
  if (!type) return 0;
  *type = int32_t(Type());
  return 1;
}

int32_t Symbol::GetValueKind(VSymbIOClient*) { return int32_t(Type()); }

int32_t Symbol::EnumValueTable(VSymbIOClient*, VValueTableEntryProc entryProc, HWND list) {
  if (!entryProc) return 0;
  int32_t delivered = 0;
  // A copy: the callback may lead anywhere, and the table must not change under it.
  const std::vector<ValueTableEntry> table = mValueTable;
  for (const ValueTableEntry& entry : table) {
    // A zero answer from the callback stops the enumeration. For example, a callback that refuses
    // the third entry makes the call return 2.
    if (!entryProc(list, entry.text.c_str(), entry.value, 0)) break;
    ++delivered;
  }
  return delivered;
}

bool Symbol::AnswerRange(const Range& range, double* lower, double* upper) const {
  // String and data symbols have no range, and the outputs are left untouched.
  if (!IsNumeric(Type()) || !lower || !upper) return false;
  *lower = range.lower;
  *upper = range.upper;
  return true;
}

bool Symbol::GetRangeA(VSymbIOClient*, double* lower, double* upper) { return AnswerRange(mRangeA, lower, upper); }

bool Symbol::GetRangeB(VSymbIOClient*, double* lower, double* upper) { return AnswerRange(mRangeB, lower, upper); }

Symbol& SymbolStore::Declare(const SymbolDeclaration& declaration) {
  // Declaring a name again returns the first symbol unchanged, and the later declaration's values
  // are dropped.
  if (Symbol* existing = Find(declaration.name)) return *existing;
  // unique_ptr keeps each Symbol at a fixed address as the vector grows, which the pointers stored
  // in mByName rely on.
  mSymbols.push_back(std::make_unique<Symbol>(declaration, mEntries, mWarnings));
  Symbol& symbol = *mSymbols.back();
  mByName.emplace(symbol.Name(), &symbol);
  return symbol;
}

Symbol& SymbolStore::Get(std::string_view name) {
  if (Symbol* existing = Find(name)) return *existing;
  SymbolDeclaration declaration;
  declaration.name = std::string(name);
  // A name never declared is created on demand as integer 0, with the declaration's default ranges
  // and no value table.
  declaration.initial = int32_t(0);
  return Declare(declaration);
}

Symbol* SymbolStore::Find(std::string_view name) const {
  const auto it = mByName.find(name);
  return it == mByName.end() ? nullptr : it->second;
}

}  // namespace prtview
