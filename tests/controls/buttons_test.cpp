// Push buttons and radio buttons read from panel files of each version into
// real panels.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "controls/push_button.h"
#include "controls/radio_button.h"
#include "model/named_value.h"
#include "panel_fixture_support.h"
#include "prtwin/input_injection.h"

namespace {

using controlstest::PanelFixture;

// Font record in the form that version 14 and later lines carry: height -13 and weight 700 (bold)
// in the Arial face. The tests expect that same -13 back as lfHeight.
const std::string kFont = "-13 0 0 0 700 0 0 0 0 0 0 0 0 \"Arial\"";

// Reads back the font a control actually uses: asks the window for its HFONT with WM_GETFONT and
// copies that font's LOGFONTA into a struct that starts zeroed.
LOGFONTA FontOf(HWND window) {
  LOGFONTA f{};
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)), sizeof f, &f);
  return f;
}

// One parameter row: the file version and the line to load, the reference, name and font height
// the loaded button must report, and a label for failure messages.
struct ButtonLine {
  const char* what;
  int version;
  std::string line;
  const char* reference;
  const char* name;
  LONG fontHeight;
};

class PushButtonVersions : public PanelFixture, public ::testing::WithParamInterface<ButtonLine> {};

// Whatever the version, every line must give the caption "Go", the ElemBN tag, an input element
// and the same window style; only the reference, name and font height differ by version.
TEST_P(PushButtonVersions, ReadTheirCaptionFontAndSymbol) {
  const ButtonLine& c = GetParam();
  // Load yields null, or another element kind, when a line is not read as a push button. The cast
  // plus ASSERT stops the test there instead of dereferencing it.
  auto* bn = dynamic_cast<VElemBN*>(Load(c.version, c.line));
  ASSERT_NE(bn, nullptr) << c.what;
  EXPECT_EQ(bn->GetText(), "Go") << c.what;
  EXPECT_EQ(bn->GetReference(), c.reference) << c.what;
  EXPECT_EQ(bn->GetName(), c.name) << c.what;
  EXPECT_STREQ(bn->GetTypeTag(), "ElemBN");
  EXPECT_TRUE(bn->IsInputElement());
  EXPECT_EQ(FontOf(bn->GetWindow()).lfHeight, c.fontHeight) << c.what;
  EXPECT_EQ(GetWindowLongA(bn->GetWindow(), GWL_STYLE), LONG(0x54010000)) << c.what;
  // No message box was requested, so reading the line raised no complaint through the panel's
  // responder.
  EXPECT_TRUE(responder.MessageBoxRequests().empty()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PushButtonVersions,
    ::testing::Values(
        // Version 9: a point size (12 points of bold Courier New, 16 pixels), the reference gains
        // "EnvVar:", the name is the reference.
        ButtonLine{"v9", 9, "ElemBN 10 10 80 30 Speed 12 \"Go\"\n", "EnvVar:Speed", "EnvVar:Speed", -16},
        // Version 14: a font record; "none" stays as it is.
        ButtonLine{"v14", 14, "ElemBN 10 10 80 30 none " + kFont + " \"Go\"\n", "none", "none", -13},
        // Version 18: a range after the reference.
        ButtonLine{"v18", 18, "ElemBN 10 10 80 30 EnvVar:Go 0 1 3 " + kFont + " \"Go\"\n", "EnvVar:Go", "EnvVar:Go",
                   -13},
        // Version 20: the element's own name.
        ButtonLine{"v20", 20, "ElemBN 10 10 80 30 start EnvVar:Go 0 1 3 " + kFont + " \"Go\"\n", "EnvVar:Go",
                   "start", -13}));

using PushButtons = PanelFixture;

TEST_F(PushButtons, APushButtonShowsTheValueItWasLastToldAndWritesThroughThePanel) {
  auto* bn = dynamic_cast<VElemBN*>(Load(20, "ElemBN 10 10 80 30 go EnvVar:Go 0 0 0 " + kFont + " \"Go\"\n"));
  ASSERT_NE(bn, nullptr);
  bn->OnSymbolValue(VSymbValue(2.7));
  EXPECT_EQ(bn->GetValue().GetInteger(), 2);
  EXPECT_TRUE(SendMessageA(bn->GetWindow(), BM_GETSTATE, 0, 0) & BST_PUSHED);
  bn->OnSymbolValue(VSymbValue(0.4));
  EXPECT_FALSE(SendMessageA(bn->GetWindow(), BM_GETSTATE, 0, 0) & BST_PUSHED);
  bn->Disable();
  EXPECT_FALSE(IsWindowEnabled(bn->GetWindow()));
  bn->Enable();  // a client stands for the symbol: it is known
  EXPECT_TRUE(IsWindowEnabled(bn->GetWindow()));
}

// Hands the button a raw named-value record: the name at its start, a double at kValueOffset and
// an int32 kind at kKindOffset. With kind 1 the record is ignored and the value stays 0. With kind
// 0 the 1.0 is applied as integer 1.
TEST_F(PushButtons, AHostsDescriptionOfTheSymbolIsShownWhenItIsAnInteger) {
  auto* bn = dynamic_cast<VElemBN*>(Load(20, "ElemBN 10 10 80 30 go EnvVar:Go 0 0 0 " + kFont + " \"Go\"\n"));
  ASSERT_NE(bn, nullptr);
  // Zero-filled, so the 9-byte name is followed by a terminating zero and every unused byte is
  // zero.
  unsigned char description[VNamedValue::kRecordSize] = {};
  std::memcpy(description, "envvar:go", 9);  // names compare without regard to case
  const double value = 1.0;
  std::memcpy(description + VNamedValue::kValueOffset, &value, sizeof value);
  int32_t kind = 1;  // a float: not for a push button
  std::memcpy(description + VNamedValue::kKindOffset, &kind, sizeof kind);
  bn->ApplyNamedValue(description);
  EXPECT_EQ(bn->GetValue().GetInteger(), 0);
  kind = 0;
  std::memcpy(description + VNamedValue::kKindOffset, &kind, sizeof kind);
  bn->ApplyNamedValue(description);
  EXPECT_EQ(bn->GetValue().GetInteger(), 1);
}

using RadioButtons = PanelFixture;

// A bare ElemRB line with only its on value 3 still reports the ElemRBT tag, no caption, the
// 8-point default font and a white background. The ElemRBT line adds a back colour and a text
// colour, and its caption follows the font record directly. The back colour 65535 reads as
// RGB(255, 255, 0) and the text colour 255 as RGB(255, 0, 0).
TEST_F(RadioButtons, RbLinesCarryOnlyTheirValueAndRbtLinesColoursFontAndCaption) {
  Load(20,
       "ElemRB 10 10 20 20 bare EnvVar:Mode 0 0 0 3\n"
       "ElemRBT 40 10 100 20 full EnvVar:Mode 0 0 0 4 65535 255 " + kFont + "\"Fast\"\n");
  // Head is the first element loaded and Top the last one appended, so bare and full are told
  // apart by load order.
  auto* bare = dynamic_cast<VElemRB*>(List().Head());
  auto* full = dynamic_cast<VElemRB*>(List().Top());
  ASSERT_NE(bare, nullptr);
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(bare->GetOnValue(), 3u);
  EXPECT_EQ(bare->GetText(), "");
  EXPECT_STREQ(bare->GetTypeTag(), "ElemRBT");
  EXPECT_EQ(GetWindowLongA(bare->GetWindow(), GWL_STYLE), LONG(0x50000004));
  EXPECT_EQ(FontOf(bare->GetWindow()).lfHeight, -11);  // 8 points of bold Courier New
  EXPECT_EQ(bare->GetBackColor(), RGB(255, 255, 255));
  EXPECT_EQ(full->GetOnValue(), 4u);
  EXPECT_EQ(full->GetText(), "Fast");
  EXPECT_EQ(GetWindowLongA(full->GetWindow(), GWL_STYLE), LONG(0x54000004));
  EXPECT_EQ(full->GetBackColor(), RGB(255, 255, 0));
  EXPECT_EQ(full->GetForeColor(), RGB(255, 0, 0));
  // x 138 lies just inside the right edge of the full button, which spans 40 to 140, away from its
  // caption.
  EXPECT_EQ(Pixel(140 - 2, 12), RGB(255, 255, 0));  // yellow background from the panel's colour answer
  EXPECT_TRUE(AnyPixel(RECT{57, 10, 140, 30}, RGB(255, 0, 0)));  // red caption
}

// A version 9 line has a bare reference that gains the "EnvVar:" prefix. Its point size 12 gives
// the same -16 pixel height as a version 9 push button.
TEST_F(RadioButtons, Version9ReadsAPointSizeAndTheCaption) {
  auto* rb = dynamic_cast<VElemRB*>(Load(9, "ElemRBT 10 10 100 20 Mode 2 12 \"Fast\"\n"));
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->GetReference(), "EnvVar:Mode");
  EXPECT_EQ(rb->GetText(), "Fast");
  EXPECT_EQ(FontOf(rb->GetWindow()).lfHeight, -16);
}

// Three radio buttons share EnvVar:Mode with on values 0, 1 and 2. A value checks only the button
// whose on value equals its truncated integer.
TEST_F(RadioButtons, ThreeOnOneSymbolCheckTheOneWhoseValueCameBack) {
  Load(20,
       "ElemRBT 10 10 100 20 a EnvVar:Mode 0 0 0 0 16777215 0 " + kFont + "\"Off\"\n"
       "ElemRBT 10 35 100 20 b EnvVar:Mode 0 0 0 1 16777215 0 " + kFont + "\"Half\"\n"
       "ElemRBT 10 60 100 20 c EnvVar:Mode 0 0 0 2 16777215 0 " + kFont + "\"Full\"\n");
  std::vector<VElemRB*> radios;
  // The list is walked in load order here, so radios[0], radios[1] and radios[2] are a, b and c.
  List().ForEach([&](VElem& e) {
    radios.push_back(dynamic_cast<VElemRB*>(&e));
  });
  ASSERT_EQ(radios.size(), 3u);
  const auto checked = [&] {
    std::vector<LRESULT> states;
    for (VElemRB* r : radios) states.push_back(SendMessageA(r->GetWindow(), BM_GETCHECK, 0, 0));
    return states;
  };
  // DistributeValue hands the value to every element bound to EnvVar:Mode.
  List().DistributeValue("EnvVar:Mode", VSymbValue(2.9));
  EXPECT_EQ(checked(), (std::vector<LRESULT>{0, 0, 1}));  // 2.9 is truncated to 2
  // Panel point (16, 19) lies inside a's rectangle, which spans 10 to 110 across and 10 to 30
  // down. It is turned into screen coordinates for the injected mouse events.
  POINT first{16, 19};
  ClientToScreen(panel, &first);
  prtwin::InjectMouseDown(prtwin::MouseButton::Left, first);
  prtwin::InjectMouseUp(prtwin::MouseButton::Left, first);
  // The injected input is only dispatched while messages are pumped, so the states are read after
  // pumping.
  prtwin::PumpMessages();
  EXPECT_EQ(checked(), (std::vector<LRESULT>{1, 0, 0}));  // the others unchecked by the panel's echo
  // Clicking a writes its on value 0, and the echo of that value reaches c too. c's stored value
  // therefore follows the symbol, not its own on value 2.
  EXPECT_EQ(radios[2]->GetValue().GetInteger(), 0);
}

}  // namespace
