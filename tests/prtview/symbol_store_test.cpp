// The embedded store: what reaches the clients, what is printed, what the
// symbol answers.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "client_control.h"
#include "prtwin/clock.h"
#include "prtwin/winuser.h"
#include "symbol_store.h"

namespace prtview {
namespace {

// A runtime client that records each value change it hears of.
class RecordingClient final : public VSymbIOClient {
 public:
  // The put methods are not used by these tests and answer nullptr.
  void* PutData(const int32_t*, const void*, int32_t) override { return nullptr; }
  void* PutString(const int32_t*, const char*, int32_t) override { return nullptr; }
  void* PutFloat(const double*) override { return nullptr; }
  void* PutInteger(const int32_t*) override { return nullptr; }
  // Records "d", the type, a colon and each byte in decimal followed by a comma, e.g. type 3 with
  // bytes 01 AB gives "d3:1,171,".
  void DataChanged(const int32_t* type, const void* bytes, int32_t count) override {
    std::string text = std::string("d") + std::to_string(*type) + ":";
    for (int32_t i = 0; i < count; ++i) text += std::to_string(static_cast<const unsigned char*>(bytes)[i]) + ",";
    Heard(text);
  }
  void StringChanged(const int32_t* type, const char* text, int32_t length) override {
    // The text is copied by its given length, so quotes and other characters inside it are kept.
    Heard(std::string("s") + std::to_string(*type) + ":" + std::string(text, size_t(length)));
  }
  // std::to_string prints six decimals, so 2.25 is recorded as "f:2.250000".
  void FloatChanged(const double* value) override { Heard("f:" + std::to_string(*value)); }
  void IntegerChanged(const int32_t* value) override { Heard("i:" + std::to_string(*value)); }
  void Detach(VSymbIO*) override {}
  int32_t Attach(VSymbIO*) override { return 0; }
  void NotifyElements(const void*) override {}
  int32_t GetSymbolType(int32_t*) override { return 0; }
  int32_t GetValueKind() override { return 0; }
  // The own-echo flag is kept here for the symbol to read back through GetOwnEcho.
  void SetOwnEcho(int32_t ownEcho) override { mOwnEcho = ownEcho; }
  int32_t GetOwnEcho() override { return mOwnEcho; }
  bool GetRangeA(double*, double*) override { return false; }
  bool GetRangeB(double*, double*) override { return false; }
  int32_t EnumValueTable(HWND, VValueTableEntryProc) override { return 0; }

  std::vector<std::string> heard;
  std::function<void()> onValue;  // runs after each value is recorded

 private:
  // The entry is recorded before onValue runs, so a callback that re-enters the symbol finds this
  // value already in heard.
  void Heard(const std::string& text) {
    heard.push_back(text);
    if (onValue) onValue();
  }
  int32_t mOwnEcho = 0;
};

using Lines = std::vector<std::string>;

class PrtviewSymbolStore : public ::testing::Test {
 protected:
  // Unlike the simulation fixture, this one also sets range B and the value table; all three
  // default to empty.
  Symbol& Declared(const std::string& name, SymbolValue initial, Range a = {}, Range b = {},
                   std::vector<ValueTableEntry> table = {}) {
    SymbolDeclaration declaration;
    declaration.name = name;
    declaration.initial = std::move(initial);
    declaration.rangeA = a;
    declaration.rangeB = b;
    declaration.valueTable = std::move(table);
    return store.Declare(declaration);
  }

  // Declared before the store, which writes its entries and warnings to them, so they are
  // constructed first.
  std::ostringstream entries;
  std::ostringstream warnings;
  SymbolStore store{entries, warnings};
  RecordingClient first, second, third;
};

// PutFloat returns the symbol itself when the value is taken. The entry is printed as "name :=
// value", and every client but the one that put it hears the change.
TEST_F(PrtviewSymbolStore, APutIsPrintedAndReachesEveryOtherClient) {
  Symbol& speed = Declared("EnvVar:Speed", 0.0);
  for (RecordingClient* client : {&first, &second, &third}) speed.AddClient(client);
  const double value = 2.25;
  EXPECT_EQ(speed.PutFloat(&second, &value), &speed);
  EXPECT_EQ(entries.str(), "EnvVar:Speed := 2.25\n");
  EXPECT_EQ(first.heard, Lines{"f:2.250000"});
  EXPECT_TRUE(second.heard.empty());  // it showed the value itself
  EXPECT_EQ(third.heard, Lines{"f:2.250000"});
  EXPECT_EQ(speed.Value(), SymbolValue(2.25));
  EXPECT_TRUE(warnings.str().empty());
}

// With own echo set to 1, the putting client is told of its own put as well.
TEST_F(PrtviewSymbolStore, AClientThatAsksForItsOwnEchoHearsItsOwnPut) {
  Symbol& gear = Declared("Gear", int32_t(0));
  gear.AddClient(&first);
  first.SetOwnEcho(1);
  const int32_t value = 3;
  gear.PutInteger(&first, &value);
  EXPECT_EQ(first.heard, Lines{"i:3"});
}

// The type numbers given with a put, 2 and 3 here, are passed on unchanged to the clients. The
// printed string is quoted with escapes, and data is printed as uppercase hex bytes.
TEST_F(PrtviewSymbolStore, EveryTypeIsPrintedAndDeliveredInItsOwnForm) {
  Symbol& text = Declared("Text", std::string());
  Symbol& frame = Declared("Frame", Bytes{});
  text.AddClient(&first);
  frame.AddClient(&first);
  const int32_t stringType = 2, dataType = 3;
  text.PutString(&second, &stringType, "a \"b\"", 5);
  const unsigned char bytes[] = {0x01, 0xAB};
  frame.PutData(&second, &dataType, bytes, 2);
  EXPECT_EQ(entries.str(), "Text := \"a \\\"b\\\"\"\nFrame := 01 AB\n");
  EXPECT_EQ(first.heard, (Lines{"s2:a \"b\"", "d3:1,171,"}));
}

// A float becomes an integer by rounding (2.6 to 3), and an integer becomes a float (7 to 7.0). A
// float outside the 32-bit range, such as 1e12, is refused with a warning. A wrong string type
// number and a null text pointer are both warned about as malformed. Refused puts return nullptr,
// print no entry and leave the value as it was.
TEST_F(PrtviewSymbolStore, NumbersConvertToTheSymbolsTypeOtherValuesAreRefused) {
  Symbol& gear = Declared("Gear", int32_t(0));
  Symbol& speed = Declared("Speed", 0.0);
  Symbol& text = Declared("Text", std::string("keep"));
  const double two = 2.6;
  const int32_t seven = 7;
  const double huge = 1e12;
  EXPECT_NE(gear.PutFloat(&first, &two), nullptr);
  EXPECT_NE(speed.PutInteger(&first, &seven), nullptr);
  EXPECT_EQ(gear.PutFloat(&first, &huge), nullptr);
  const int32_t stringType = 2;
  EXPECT_EQ(gear.PutString(&first, &stringType, "x", 1), nullptr);
  EXPECT_EQ(text.PutInteger(&first, &seven), nullptr);
  const int32_t wrongType = 3;
  EXPECT_EQ(text.PutString(&first, &wrongType, "x", 1), nullptr);
  EXPECT_EQ(text.PutString(&first, &stringType, nullptr, 4), nullptr);
  EXPECT_EQ(gear.Value(), SymbolValue(int32_t(3)));
  EXPECT_EQ(speed.Value(), SymbolValue(7.0));
  EXPECT_EQ(text.Value(), SymbolValue(std::string("keep")));
  EXPECT_EQ(entries.str(), "Gear := 3\nSpeed := 7\n");
  EXPECT_EQ(warnings.str(),
            "prtview: Gear: ignored a float entered for this integer symbol\n"
            "prtview: Gear: ignored a string entered for this integer symbol\n"
            "prtview: Text: ignored an integer entered for this string symbol\n"
            "prtview: Text: ignored a malformed string entered for this string symbol\n"
            "prtview: Text: ignored a malformed string entered for this string symbol\n");
}

// Adding the same client twice keeps one registration. RemoveClient returns 1 when it removed a
// client and 0 when there was none to remove.
TEST_F(PrtviewSymbolStore, RemovedClientsAreNeverCalled) {
  Symbol& speed = Declared("Speed", int32_t(1));
  speed.AddClient(&first);
  speed.AddClient(&second);
  speed.AddClient(&second);  // registered once only
  EXPECT_EQ(speed.ClientCount(), 2u);
  EXPECT_EQ(speed.RemoveClient(&first), 1);
  EXPECT_EQ(speed.RemoveClient(&first), 0);
  speed.SetValue(int32_t(5));
  EXPECT_TRUE(first.heard.empty());
  EXPECT_EQ(second.heard, Lines{"i:5"});
}

// first removes second while hearing the change, and second, not yet told, is then skipped; third
// is still told.
TEST_F(PrtviewSymbolStore, AClientRemovedWhileAChangeIsReportedHearsNothingMore) {
  Symbol& speed = Declared("Speed", int32_t(0));
  for (RecordingClient* client : {&first, &second, &third}) speed.AddClient(client);
  first.onValue = [&] { speed.RemoveClient(&second); };
  speed.SetValue(int32_t(1));
  EXPECT_EQ(first.heard, Lines{"i:1"});
  EXPECT_TRUE(second.heard.empty());
  EXPECT_EQ(third.heard, Lines{"i:1"});
}

// While hearing 1, first puts 9. The report of 1 stops there, so second and third hear only the 9,
// and first, the putter without own echo, hears just the 1.
TEST_F(PrtviewSymbolStore, ANewerValueReportedMeanwhileEndsTheStaleReport) {
  Symbol& speed = Declared("Speed", int32_t(0));
  for (RecordingClient* client : {&first, &second, &third}) speed.AddClient(client);
  first.onValue = [&] {
    first.onValue = nullptr;
    const int32_t answer = 9;
    speed.PutInteger(&first, &answer);  // an element that answers a change with input
  };
  speed.SetValue(int32_t(1));
  EXPECT_EQ(first.heard, Lines{"i:1"});
  EXPECT_EQ(second.heard, Lines{"i:9"});  // never the stale 1 after the 9
  EXPECT_EQ(third.heard, Lines{"i:9"});
}

// SetValue converts 4 to the float symbol's 4.0 and returns true. It refuses a string with false,
// and neither call prints an entry.
TEST_F(PrtviewSymbolStore, SetValuePrintsNothing) {
  Symbol& speed = Declared("Speed", 0.0);
  speed.AddClient(&first);
  EXPECT_TRUE(speed.SetValue(int32_t(4)));
  EXPECT_FALSE(speed.SetValue(std::string("x")));
  EXPECT_EQ(first.heard, Lines{"f:4.000000"});
  EXPECT_TRUE(entries.str().empty());
}

// Attaching returns 1 and at once sends the current value to the new client, as string type 2.
TEST_F(PrtviewSymbolStore, ClientAttachedDeliversTheCurrentValue) {
  Symbol& label = Declared("Label", std::string("ready"));
  EXPECT_EQ(label.ClientAttached(&first), 1);
  EXPECT_EQ(first.heard, Lines{"s2:ready"});
}

// Range A and range B are reported separately, a string symbol has no range, and a null out
// pointer makes the call fail. Integer symbols report type 0 and value kind 0, a string reports
// type 2, and a float reports value kind 1.
TEST_F(PrtviewSymbolStore, RangesTypesAndValueTables) {
  Symbol& gear = Declared("Gear", int32_t(0), Range{-1, 5}, Range{0, 4}, {{0, "N"}, {1, "First"}, {-1, "R"}});
  Symbol& text = Declared("Text", std::string());
  double lower = 0, upper = 0;
  ASSERT_TRUE(gear.GetRangeA(&first, &lower, &upper));
  EXPECT_EQ(lower, -1);
  EXPECT_EQ(upper, 5);
  ASSERT_TRUE(gear.GetRangeB(&first, &lower, &upper));
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 4);
  EXPECT_FALSE(text.GetRangeA(&first, &lower, &upper));  // no range for a string
  EXPECT_FALSE(gear.GetRangeA(&first, nullptr, &upper));

  int32_t type = -1;
  EXPECT_EQ(gear.GetSymbolType(&first, &type), 1);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(text.GetSymbolType(&first, &type), 1);
  EXPECT_EQ(type, 2);
  EXPECT_EQ(gear.GetValueKind(&first), 0);
  EXPECT_EQ(Declared("Speed", 0.0).GetValueKind(&first), 1);
  EXPECT_STREQ(gear.GetSymbolName(&first), "Gear");

  // The callback must be a captureless lambda to convert to a plain function pointer, so the list
  // it fills is static and cleared first.
  static std::vector<std::string> listed;
  listed.clear();
  const HWND list = reinterpret_cast<HWND>(uintptr_t(77));
  const auto collect = [](HWND to, const char* entryText, int32_t value, uint32_t) {
    listed.push_back(std::to_string(uintptr_t(to)) + " " + std::to_string(value) + " " + entryText);
    return listed.size() < 2;  // stops after the second
  };
  // Returning false from the callback stops the enumeration, so the third entry, -1 "R", is never
  // listed; the call still returns 1.
  EXPECT_EQ(gear.EnumValueTable(&first, collect, list), 1);
  EXPECT_EQ(listed, (Lines{"77 0 N", "77 1 First"}));
}

TEST_F(PrtviewSymbolStore, UnknownNamesGetAnIntegerWithTheDefaultRanges) {
  // An undeclared name is created by Get as an integer 0 with range B 0..100, a second Get returns
  // the same symbol, and Find never creates one.
  Symbol& made = store.Get("EnvVar:New");
  EXPECT_EQ(&store.Get("EnvVar:New"), &made);
  EXPECT_EQ(made.Value(), SymbolValue(int32_t(0)));
  double lower = -1, upper = -1;
  ASSERT_TRUE(made.GetRangeB(&first, &lower, &upper));
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 100);
  EXPECT_EQ(store.Find("EnvVar:Other"), nullptr);
}

TEST_F(PrtviewSymbolStore, TheClientControlRegistersTheClientWithTheStoresSymbol) {
  Symbol& speed = Declared("EnvVar:Speed", 1.5);
  ClientControl control(store);
  // A known name returns the store's symbol with the client registered on it. An unknown name is
  // created in the store, and a null name gives nullptr.
  EXPECT_EQ(control.ConnectSymbol(&first, "EnvVar:Speed", nullptr), &speed);
  EXPECT_EQ(speed.HasClient(&first), 1);
  VSymbIO* made = control.ConnectSymbol(&second, "EnvVar:Gear", nullptr);
  EXPECT_EQ(made, store.Find("EnvVar:Gear"));
  EXPECT_EQ(control.ConnectSymbol(&third, nullptr, nullptr), nullptr);
}

TEST_F(PrtviewSymbolStore, AUserEntryIsTimedOnThePlatformClock) {
  // This test is not in a fixture that manages the clock, so it switches to the manual clock and
  // back itself.
  prtwin::UseManualClock(true);
  Symbol& speed = Declared("Speed", 0.0);
  // Before any put there is no user entry; after a put at tick 1234 the entry time is that tick.
  EXPECT_FALSE(speed.LastUserEntry());
  prtwin::AdvanceClock(1234);
  const DWORD now = GetTickCount();
  const double value = 1;
  speed.PutFloat(&first, &value);
  EXPECT_EQ(speed.LastUserEntry(), now);
  prtwin::UseManualClock(false);
}

}  // namespace
}  // namespace prtview
