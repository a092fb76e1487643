// Value table boxes filled from the host's value table, in real panels.
#include <gtest/gtest.h>

#include <cstring>

#include "controls/value_table_box.h"
#include "model/named_value.h"
#include "panel_fixture_support.h"
#include "prtwin/input_injection.h"

namespace {

class ValueTableBox : public controlstest::PanelFixture {
 protected:
  // The host's table for EnvVar:V, then a box at (10, 10), 120 x 100.
  VElemValueTableBox* LoadBox(const std::string& reference = "EnvVar:V", const char* flag = " 0", int version = 20,
                              int valueKind = 0) {
    controlstest::HostSymbol& symbol = symbols.Symbol(reference);
    symbol.valueTable = {{0, "Off"}, {1, "Half"}, {2, "Full"}};
    symbol.valueKind = valueKind;
    const std::string name = version >= 20 ? "vt " : "";
    return dynamic_cast<VElemValueTableBox*>(
        Load(version, "ElemValueTableBox 10 10 120 100 " + name + reference + (version >= 18 ? " 0 0 0" : "") + flag + "\n"));
  }
  controlstest::HostSymbol& Symbol() { return symbols.Symbol("EnvVar:V"); }
  static std::vector<std::string> Rows(const VValueTableComboBox& list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list.GetCount(); ++i) rows.push_back(list.GetString(i));
    return rows;
  }
  // Coordinates go to the injector unchanged; the dropped-list click passes screen coordinates
  // taken from GetWindowRect.
  static void Click(int x, int y) {
    prtwin::InjectMouseDown(prtwin::MouseButton::Left, POINT{x, y});
    prtwin::InjectMouseUp(prtwin::MouseButton::Left, POINT{x, y});
    prtwin::PumpMessages();
  }
};

struct BoxLine {
  const char* name;
  int version;
  const char* reference;
  const char* flag;
  bool displayOnly;
};

class ValueTableBoxReading : public ValueTableBox, public ::testing::WithParamInterface<BoxLine> {};

TEST_P(ValueTableBoxReading, TheDisplayOnlyFlag) {
  const BoxLine& c = GetParam();
  VElemValueTableBox* box = LoadBox(c.reference, c.flag, c.version);
  ASSERT_NE(box, nullptr);
  // A "Signal:" reference shows only, even with flag 0, and an input element is always the
  // opposite of display-only.
  EXPECT_EQ(box->IsDisplayOnly(), c.displayOnly);
  EXPECT_EQ(box->IsInputElement(), !c.displayOnly);
  EXPECT_STREQ(box->GetTypeTag(), "ElemValueTableBox");
  EXPECT_EQ(GetDlgCtrlID(box->GetFrameWindow()), 2);
}

INSTANTIATE_TEST_SUITE_P(Lines, ValueTableBoxReading,
                         ::testing::Values(BoxLine{"version_15_has_no_flag", 15, "EnvVar:V", "", false},
                                           BoxLine{"flag_0", 16, "EnvVar:V", " 0", false},
                                           BoxLine{"flag_1", 20, "EnvVar:V", " 1", true},
                                           BoxLine{"a_signal_only_shows", 20, "Signal:Gear", " 0", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ValueTableBox, ACutShortLineLeavesNoBox) {
  // With " 0 0 0" present but the final flag missing, reading fails and no element is left.
  EXPECT_EQ(Load(20, "ElemValueTableBox 10 10 120 100 vt EnvVar:V 0 0 0\n"), nullptr);
}

TEST_F(ValueTableBox, TheHostsEntriesAppearInOrderAndAValueShowsItsText) {
  VElemValueTableBox* box = LoadBox();
  ASSERT_NE(box, nullptr);
  VValueTableComboBox& list = *box->GetList();
  EXPECT_EQ(Rows(list), (std::vector<std::string>{"Off", "Half", "Full"}));
  EXPECT_TRUE(IsWindowEnabled(list.GetHandle()));
  Symbol().SetInteger(2);
  EXPECT_EQ(list.GetSelIndex(), 2);
  EXPECT_EQ(list.GetCurrentText(), "Full");
  // The rectangle lies inside the box's edit field, which starts at (10, 10), so black pixels
  // there come from the drawn text "Full".
  EXPECT_TRUE(AnyPixel(RECT{14, 13, 100, 10 + list.GetFieldHeight() - 3}, RGB(0, 0, 0)));
}

TEST_F(ValueTableBox, AValueWithoutAnEntryGetsOneOfItsOwn) {
  VElemValueTableBox* box = LoadBox();
  VValueTableComboBox& list = *box->GetList();
  // 7 has no table entry, so a row "7" is appended after the three host rows and selected at index
  // 3; going to 0 and back to 7 must reuse that row, so the count stays 4.
  Symbol().SetInteger(7);
  EXPECT_EQ(Rows(list), (std::vector<std::string>{"Off", "Half", "Full", "7"}));
  EXPECT_EQ(list.GetSelIndex(), 3);
  Symbol().SetInteger(0);
  Symbol().SetInteger(7);
  EXPECT_EQ(list.GetCount(), 4);
  EXPECT_EQ(box->GetValue().GetInteger(), 7);
}

TEST_F(ValueTableBox, ChoosingAnEntrySendsItsValue) {
  VElemValueTableBox* box = LoadBox();
  VValueTableComboBox& list = *box->GetList();
  Symbol().SetInteger(0);
  Click(60, 15);
  ASSERT_TRUE(list.IsDropped());
  RECT dropped{};
  GetWindowRect(list.GetDroppedList(), &dropped);
  const int rowHeight = int(SendMessageA(list.GetDroppedList(), LB_GETITEMHEIGHT, 0, 0));
  // Skips the list's one-pixel top border and one full row, then aims at the middle of the second
  // row, which holds "Half" (value 1).
  Click(40, dropped.top + 1 + rowHeight + rowHeight / 2);  // "Half"
  EXPECT_EQ(Symbol().puts, std::vector<std::string>{"integer 1"});
  EXPECT_EQ(list.GetCurrentText(), "Half");
  SetFocus(list.GetHandle());
  // The down arrow moves from "Half" to "Full", which must send value 2.
  prtwin::InjectKeyDown(VK_DOWN);
  prtwin::PumpMessages();
  EXPECT_EQ(Symbol().puts.back(), "integer 2");
}

TEST_F(ValueTableBox, AFloatSymbolShowsTruncatedAndLeavesTheBoxDisabled) {
  // In float mode the list starts disabled until Enable; 2.9 is truncated to 2, so "Full" is
  // shown, while the stored value keeps its float type.
  VElemValueTableBox* box = LoadBox("EnvVar:V", " 0", 20, kValueModeFloat);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetValueMode(), kValueModeFloat);
  EXPECT_FALSE(IsWindowEnabled(box->GetList()->GetHandle()));
  Symbol().SetFloat(2.9);
  EXPECT_EQ(box->GetList()->GetCurrentText(), "Full");
  EXPECT_EQ(box->GetValue().GetType(), VSymbValue::kTypeFloat);
  box->Enable();
  EXPECT_TRUE(IsWindowEnabled(box->GetList()->GetHandle()));
}

TEST_F(ValueTableBox, ADisplayOnlyBoxDoesNotOpen) {
  VElemValueTableBox* box = LoadBox("EnvVar:V", " 1");
  Click(60, 15);
  EXPECT_FALSE(box->GetList()->IsDropped());
  EXPECT_TRUE(Symbol().puts.empty());
}

TEST_F(ValueTableBox, ANamedValueSetsTheKindAndTheValue) {
  VElemValueTableBox* box = LoadBox();
  // The record is zero-filled so the copied name stays terminated; its upper-case name must still
  // match "EnvVar:V", and 1.7 truncates to 1, which shows "Half".
  char record[VNamedValue::kRecordSize] = {};
  std::strcpy(record, "ENVVAR:V");
  const int32_t kind = 0;
  const double value = 1.7;
  std::memcpy(record + VNamedValue::kKindOffset, &kind, sizeof kind);
  std::memcpy(record + VNamedValue::kValueOffset, &value, sizeof value);
  box->ApplyNamedValue(record);
  EXPECT_EQ(box->GetList()->GetCurrentText(), "Half");
}

TEST_F(ValueTableBox, LargeTablesAndEmptyTextsAreKept) {
  controlstest::HostSymbol& symbol = symbols.Symbol("EnvVar:V");
  // Odd values get empty texts, so 2500 rows share the same empty text.
  for (int i = 0; i < 5000; ++i) symbol.valueTable.push_back({i, i % 2 ? "" : "entry " + std::to_string(i)});
  auto* box = dynamic_cast<VElemValueTableBox*>(Load(20, "ElemValueTableBox 10 10 120 100 vt EnvVar:V 0 0 0 0\n"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetList()->GetCount(), 5000);
  symbol.SetInteger(4998);
  EXPECT_EQ(box->GetList()->GetCurrentText(), "entry 4998");
  // Selection goes by the row's text, and value 3 shares its empty text with value 1, whose row at
  // index 1 is found first.
  symbol.SetInteger(3);  // its text is empty: the first empty row is shown
  EXPECT_EQ(box->GetList()->GetSelIndex(), 1);
  // Opening and closing the drop-down with 5000 rows checks that drawing a large list holds up.
  box->GetList()->ShowDropDown(true);
  prtwin::PumpMessages();
  box->GetList()->ShowDropDown(false);
}

// The host may withdraw a symbol; asking its client then would end the
// process, so a box connects again without asking.
TEST_F(ValueTableBox, AWithdrawnSymbolIsNotAsked) {
  VElemValueTableBox* box = LoadBox();
  ASSERT_EQ(Symbol().clients.size(), 1u);
  // Detaching the client marks the symbol as withdrawn; ResetRange and Enable must then keep the
  // three rows already filled rather than ask the host again.
  Symbol().clients[0]->Detach(&Symbol());
  box->ResetRange();
  box->Enable();
  EXPECT_EQ(box->GetList()->GetCount(), 3);
}

}  // namespace
