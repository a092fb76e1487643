// Hex editors in real panels: both panes, typing, the marker, and the value
// files written and read through the file dialogs.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "controls/hex_edit.h"
#include "panel_fixture_support.h"
#include "prtwin/input_injection.h"

namespace {

// Loads VElemHexEdit elements from one-line version descriptions through the PanelFixture and
// drives them with injected characters, keys and right clicks. Symbol() is the host side of
// EnvVar:H: SetData and SetString push values in, and puts records each value the editor sends.
// Edits stay in the editor, marked modified, until Return or leaving the element sends them. The
// fixture's responder answers the file dialogs and records message boxes for the file tests. Every
// editor line ends with this font record, and a line without it loads nothing.
constexpr const char* kFont = "-12 0 0 0 400 0 0 0 0 0 0 0 0 \"Liberation Mono\"";

class HexEdit : public controlstest::PanelFixture {
 protected:
  // A version 20 editor at (10, 10), 200 x 60, bound to EnvVar:H.
  VElemHexEdit* LoadHex(int viewMode = 1, int valueType = 3, const std::string& more = "") {
    // After the reference and three zeros come the first number (7), a zero, the view mode, the
    // value type, a colour, a zero and the font. Value type 3 sends "data", 2 sends "string". more
    // is appended as further element lines.
    return dynamic_cast<VElemHexEdit*>(Load(20, "ElemHexEdit 10 10 200 60 hx EnvVar:H 0 0 0 7 0 " +
                                                    std::to_string(viewMode) + " " + std::to_string(valueType) +
                                                    " 16777215 0 " + kFont + "\n" + more));
  }
  controlstest::HostSymbol& Symbol() { return symbols.Symbol("EnvVar:H"); }
  static void Type(const std::string& text) {
    // All characters are injected before a single pump, so they reach the focused pane in order.
    for (char c : text) prtwin::InjectChar(c);
    prtwin::PumpMessages();
  }
  static void Press(UINT key) {
    prtwin::InjectKeyDown(key);
    prtwin::InjectKeyUp(key);
    prtwin::PumpMessages();
  }
  // Opens the context menu of `pane` and picks its `entry`th command.
  static void ChooseFromMenu(const TWindow& pane, int entry) {
    RECT r{};
    GetWindowRect(pane.GetHandle(), &r);
    // A right click 5 pixels inside the pane's top-left corner opens its context menu.
    prtwin::InjectMouseDown(prtwin::MouseButton::Right, POINT{r.left + 5, r.top + 5});
    prtwin::InjectMouseUp(prtwin::MouseButton::Right, POINT{r.left + 5, r.top + 5});
    // entry + 1 Down presses are sent, so entry 0 gets one press.
    for (int i = 0; i <= entry; ++i) prtwin::InjectKeyDown(VK_DOWN);
    prtwin::InjectKeyDown(VK_RETURN);
    prtwin::PumpMessages();
  }
};

struct Layout {
  int viewMode;
  bool hexShown, textShown;
  // Rectangles are left, top, right, bottom.
  RECT hexRect, textRect;  // in the panel
};

class HexEditLayout : public HexEdit, public ::testing::WithParamInterface<Layout> {};

TEST_P(HexEditLayout, PanesFollowTheViewMode) {
  const Layout& c = GetParam();
  VElemHexEdit* hex = LoadHex(c.viewMode);
  ASSERT_NE(hex, nullptr);
  EXPECT_EQ(hex->GetHexPane()->IsWindowVisible(), c.hexShown);
  EXPECT_EQ(hex->GetTextPane()->IsWindowVisible(), c.textShown);
  if (c.hexShown) {
    EXPECT_EQ(hex->GetHexPane()->GetWindowRect(), TRect(c.hexRect));
  }
  if (c.textShown) {
    EXPECT_EQ(hex->GetTextPane()->GetWindowRect(), TRect(c.textRect));
  }
  // Focus starts in the hex pane only in view mode 2, otherwise in the text pane.
  EXPECT_EQ(GetFocus(), (c.viewMode == 2 ? static_cast<TWindow*>(hex->GetHexPane()) : hex->GetTextPane())->GetHandle());
  EXPECT_EQ(hex->GetFirstNumber(), 7u);
}

// Mode 1 splits the 200-pixel width into a hex pane 10..148 and a text pane 150..210. Mode 2 shows
// only the hex pane and mode 3 only the text pane, each filling the element.
INSTANTIATE_TEST_SUITE_P(Modes, HexEditLayout,
                         ::testing::Values(Layout{1, true, true, {10, 10, 148, 70}, {150, 10, 210, 70}},
                                           Layout{2, true, false, {10, 10, 210, 70}, {}},
                                           Layout{3, false, true, {}, {10, 10, 210, 70}}));

struct HexLine {
  const char* name;
  int version;
  const char* fields;  // between the rectangle and the editor's own fields
  const char* expectedName;
};

class HexEditReading : public HexEdit, public ::testing::WithParamInterface<HexLine> {};

// Names from version 20, ranges from 18, the symbol space before 15; the
// editor's own fields, its font record included, read the same in every
// version, and the element shows its symbol's value.
TEST_P(HexEditReading, TheSymbolAndTheEditorsFields) {
  const HexLine& c = GetParam();
  auto* hex = dynamic_cast<VElemHexEdit*>(
      Load(c.version, std::string("ElemHexEdit 0 0 100 40 ") + c.fields + "1 0 1 2 255 0 " + kFont + "\n"));
  ASSERT_NE(hex, nullptr);
  EXPECT_EQ(hex->GetReference(), "EnvVar:H");
  EXPECT_EQ(hex->GetName(), c.expectedName);
  EXPECT_EQ(hex->GetFirstNumber(), 1u);
  EXPECT_EQ(hex->GetValueType(), VSymbValue::kTypeString);
  Symbol().SetString("ok");
  EXPECT_EQ(hex->GetBytes(), "ok");
}

// Before version 15 the bare "H" reads as EnvVar:H. Only version 20 has its own name; earlier
// versions take the reference as the name.
INSTANTIATE_TEST_SUITE_P(Versions, HexEditReading,
                         ::testing::Values(HexLine{"version_9", 9, "H ", "EnvVar:H"},
                                           HexLine{"version_15", 15, "EnvVar:H ", "EnvVar:H"},
                                           HexLine{"version_18", 18, "EnvVar:H 0 0 0 ", "EnvVar:H"},
                                           HexLine{"version_20", 20, "hx EnvVar:H 0 0 0 ", "hx"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HexEdit, ALineWithoutItsFontRecordLeavesNoEditor) {
  EXPECT_EQ(Load(20, "ElemHexEdit 10 10 200 60 hx EnvVar:H 0 0 0 7 0 1 3 16777215\n"), nullptr);
}

TEST_F(HexEdit, BytesTypedInTheHexPaneReachTheHost) {
  VElemHexEdit* hex = LoadHex();
  hex->GetHexPane()->SetFocus();
  // Two hex digits make one byte: 41, a0, ff give 0x41 0xA0 0xFF.
  Type("41a0ff");
  EXPECT_EQ(hex->GetBytes(), std::string("\x41\xA0\xFF"));
  EXPECT_TRUE(hex->IsModified());
  ASSERT_NE(hex->GetModifiedMarker(), nullptr);
  EXPECT_EQ(hex->GetModifiedMarker()->GetWindowText(), "modified - not sent yet");
  Press(VK_RETURN);
  // Return sends the bytes as lowercase hex, clears the modified state and removes the marker.
  EXPECT_EQ(Symbol().puts, std::vector<std::string>{"data 41 a0 ff"});
  EXPECT_FALSE(hex->IsModified());
  EXPECT_EQ(hex->GetModifiedMarker(), nullptr);
}

TEST_F(HexEdit, CharactersTypedInTheTextPaneReachTheHost) {
  VElemHexEdit* hex = LoadHex();
  ASSERT_NE(hex, nullptr);
  ASSERT_EQ(GetFocus(), hex->GetTextPane()->GetHandle());
  Symbol().SetData({1, 2, 3});
  Type("hi");  // "hi" overwrites the first two bytes
  Press(VK_RETURN);
  // Typing overwrites rather than inserts, so the third byte 03 stays.
  EXPECT_EQ(Symbol().puts, std::vector<std::string>{"data 68 69 03"});
}

TEST_F(HexEdit, ATextSymbolGetsAString) {
  VElemHexEdit* hex = LoadHex(1, 2);
  Symbol().SetString("ab");
  EXPECT_EQ(hex->GetBytes(), "ab");
  Press(VK_END);
  Type("c");
  Press(VK_RETURN);
  // With value type 2 the edit is sent as a string.
  EXPECT_EQ(Symbol().puts, std::vector<std::string>{"string abc"});
  Symbol().SetData({9});  // not its type: ignored
  EXPECT_EQ(hex->GetBytes(), "abc");
}

TEST_F(HexEdit, AShorterValueReplacesAllBytes) {
  VElemHexEdit* hex = LoadHex();
  Symbol().SetData({1, 2, 3, 4, 5, 6, 7, 8});
  // Nothing of the longer value's tail (6, 7, 8) remains.
  Symbol().SetData({9, 8, 7, 6, 5});
  EXPECT_EQ(hex->GetBytes(), std::string("\x09\x08\x07\x06\x05"));
}

TEST_F(HexEdit, EscapeTakesTheEditBackAndSelectionsAreDeleted) {
  VElemHexEdit* hex = LoadHex();
  Symbol().SetData({1, 2, 3, 4});
  // Typed into the text pane, which has focus in view mode 1; Escape drops the edit and the
  // modified state.
  Type("zz");
  Press(VK_ESCAPE);
  EXPECT_EQ(hex->GetBytes(), std::string("\x01\x02\x03\x04"));
  EXPECT_FALSE(hex->IsModified());
  Press(VK_HOME);
  prtwin::InjectKeyDown(VK_SHIFT);
  Press(VK_RIGHT);
  Press(VK_RIGHT);
  prtwin::InjectKeyUp(VK_SHIFT);
  // Shift held across two Right presses selects the first two bytes.
  EXPECT_EQ(hex->SelectionEnd() - hex->SelectionStart(), 2);
  Press(VK_DELETE);
  Press(VK_END);
  Press(VK_BACK);
  // Delete removes 01 02 and Backspace at the end removes 04, leaving 03.
  EXPECT_EQ(hex->GetBytes(), std::string("\x03"));
}

TEST_F(HexEdit, LeavingTheElementSendsItsChanges) {
  // The second element sits below the first, bound to EnvVar:O, and is reached through mNext.
  VElemHexEdit* hex = LoadHex(1, 3, "ElemHexEdit 10 100 200 60 other EnvVar:O 0 0 0 7 0 1 3 16777215 0 " +
                                        std::string(kFont) + "\n");
  hex->GetHexPane()->SetFocus();
  // A single hex digit becomes the high nibble: "7" is 0x70.
  Type("7");
  // Moving between the panes of one element sends nothing; focus in another element sends.
  hex->GetTextPane()->SetFocus();  // still the element: nothing sent
  EXPECT_TRUE(Symbol().puts.empty());
  auto* other = dynamic_cast<VElemHexEdit*>(hex->mNext);
  other->GetTextPane()->SetFocus();
  EXPECT_EQ(Symbol().puts, std::vector<std::string>{"data 70"});
}

TEST_F(HexEdit, WritingAndReadingBackAFileKeepsEveryByte) {
  VElemHexEdit* hex = LoadHex();
  // Zero, 10 and 13 bytes check that the file is written and read as binary.
  const std::vector<unsigned char> value{0, 1, 0, 255, 10, 13};
  Symbol().SetData(value);
  const std::string file = dir.PathOf("value.txt");
  responder.QueueFileDialogAnswer(file);
  // Entry 0 of the menu writes the value to a file and entry 1 reads it.
  ChooseFromMenu(*hex->GetHexPane(), 0);
  ASSERT_EQ(responder.FileDialogRequests().size(), 1u);
  EXPECT_EQ(responder.FileDialogRequests()[0].title, "Write EV-value to file");
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {}), value);

  Symbol().SetData({42});
  responder.QueueFileDialogAnswer(file);
  ChooseFromMenu(*hex->GetTextPane(), 1);
  EXPECT_EQ(responder.FileDialogRequests().back().title, "Read EV-value from file");
  EXPECT_TRUE(hex->IsModified());
  EXPECT_TRUE(Symbol().puts.empty());  // the bytes go with the next send
  hex->GetTextPane()->SetFocus();
  Press(VK_RETURN);
  EXPECT_EQ(Symbol().puts, std::vector<std::string>{"data 00 01 00 ff 0a 0d"});
}

TEST_F(HexEdit, AMissingOrUnwritableFileIsToldAndChangesNothing) {
  VElemHexEdit* hex = LoadHex();
  Symbol().SetData({5});
  // A missing file gives "File not found" and leaves the bytes and modified state alone. An
  // unwritable path gives a second box, and a cancelled dialog gives none.
  responder.QueueFileDialogAnswer(dir.PathOf("missing.txt"));
  hex->ReadFromFile();
  ASSERT_EQ(responder.MessageBoxRequests().size(), 1u);
  EXPECT_EQ(responder.MessageBoxRequests()[0].text, "File not found");
  EXPECT_EQ(hex->GetBytes(), "\x05");
  EXPECT_FALSE(hex->IsModified());
  responder.QueueFileDialogAnswer(dir.PathOf("no/such/folder/value.txt"));
  hex->WriteToFile();
  EXPECT_EQ(responder.MessageBoxRequests().size(), 2u);
  EXPECT_EQ(hex->GetBytes(), "\x05");
  responder.QueueFileDialogAnswer(std::nullopt);  // cancelled: nothing at all
  hex->ReadFromFile();
  EXPECT_EQ(responder.MessageBoxRequests().size(), 2u);
}

TEST_F(HexEdit, AValueTooLongIsCutAndAFileTooLargeIsNotRead) {
  VElemHexEdit* hex = LoadHex();
  Symbol().SetData(std::vector<unsigned char>(VElemHexEdit::kMaxBytes + 10, 0xAB));
  // A longer value is cut to kMaxBytes bytes.
  EXPECT_EQ(hex->GetBytes(), std::string(VElemHexEdit::kMaxBytes, '\xAB'));
  Symbol().SetData({7});
  const std::string file = dir.PathOf("large.bin");
  std::ofstream(file, std::ios::binary) << std::string(VElemHexEdit::kMaxBytes + 1, 'x');
  responder.QueueFileDialogAnswer(file);
  hex->ReadFromFile();
  ASSERT_EQ(responder.MessageBoxRequests().size(), 1u);
  // rfind at position 0 checks the text only as a prefix.
  EXPECT_EQ(responder.MessageBoxRequests()[0].text.rfind("File cannot be read", 0), 0u);
  EXPECT_EQ(hex->GetBytes(), "\x07");
  EXPECT_FALSE(hex->IsModified());
}

TEST_F(HexEdit, BothPanesShowTheBytes) {
  VElemHexEdit* hex = LoadHex();
  Symbol().SetData({'M', 'M', 'M'});
  EXPECT_TRUE(AnyPixel(RECT{12, 12, 60, 26}, RGB(0, 0, 0)));    // "4D 4D 4D"
  EXPECT_TRUE(AnyPixel(RECT{152, 12, 190, 26}, RGB(0, 0, 0)));  // "MMM"
  // The text pane's lower part stays free of black, since three bytes fill only its first line.
  EXPECT_FALSE(AnyPixel(RECT{152, 40, 200, 60}, RGB(0, 0, 0)));
  (void)hex;
}

TEST_F(HexEdit, AbsurdLinesAndTypesDoNotFail) {
  ::testing::internal::CaptureStderr();
  // stderr is captured so reports of the unknown view mode and value type do not clutter the
  // output. An unknown type sends nothing on Return.
  VElemHexEdit* hex = LoadHex(99, 7);  // an unknown view mode and value type
  ASSERT_NE(hex, nullptr);
  EXPECT_EQ(hex->GetValue().GetType(), VSymbValue::kTypeUnknown);
  Type("x");
  Press(VK_RETURN);
  ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(Symbol().puts.empty());
  panels->Unload(nullptr, panel);
  // After unloading, a line with extreme coordinates must still load.
  EXPECT_NE(Load(20, "ElemHexEdit -32768 -32768 32767 3 hx EnvVar:H 0 0 0 7 0 1 3 0 0 " + std::string(kFont) + "\n"),
            nullptr);
}

}  // namespace
